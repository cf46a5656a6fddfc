#include "host.h"

#include <QString>
#include <QWidget>

#include <emscripten/em_js.h>
#include <emscripten/val.h>

using emscripten::val;

// Ahead of the page's own handlers, each key press notes whether it is the keypad's decimal key:
// by the time its character reaches the program as text, which key typed it is no longer told.
// clang-format off
EM_JS(void, watchKeypadDecimalKey, (), {
    document.addEventListener('keydown', function (event) {
        globalThis.natoceniKeypadDecimal = event.code === 'NumpadDecimal';
    }, true);
});
// clang-format on

QString programFilePath()
{
    // The browser runs the program from no file of its own (Emscripten calls it
    // "./this.program"); the page loads it by this name.
    return QStringLiteral("natoceni.js");
}

void mainFormShowing(const QWidget &form)
{
    val::global("document").set("title", form.windowTitle().toStdString());
    watchKeypadDecimalKey();
}

bool typedByKeypadDecimalKey(const QString &text)
{
    return (text == u"." || text == u",") && val::global("natoceniKeypadDecimal").isTrue();
}

void programEnding()
{
    // The program's windows leave with the rest of the page's content; a reload starts the
    // program anew, from the service worker's copy when offline.
    val document = val::global("document");
    val ended = document.call<val>("createElement", val("main"));
    ended.set("id", "ended");
    ended.set("innerHTML", QStringLiteral("<p>Program „%1“ byl ukončen.</p>"
                                          "<p><a href=\"\" id=\"restart\">Spustit znovu</a></p>")
                               .arg(QString::fromStdString(document["title"].as<std::string>()))
                               .toStdString());
    document["body"].call<void>("replaceChildren", ended);
}

double pictureDevicePixelRatio(const QWidget &)
{
    return 1;
}
