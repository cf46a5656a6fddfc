#include "fonts.h"

// Windows has the faces the windows are designed in. Qt 6.4 draws text at 100 % through GDI,
// and cuts each glyph's image to the glyph's box: where text is smoothed in grey or not at all
// (as in a remote session), a stem one pixel wide such as the capital I's falls outside the
// box and is lost. Through DirectWrite, which this hinting preference chooses, as Qt does at
// other scales, every glyph is drawn whole.
QFont withInstalledFaces(QFont font)
{
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}
