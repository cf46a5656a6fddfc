/*
 * Connects the main window's controls to the calculation. Choosing an item in a group passes the
 * enabled states through afterChoosing and back to the controls. Button2Click has calculate work
 * from the three Kladka getters, which read the controls afresh on each call, so no earlier choice
 * can linger in a copy.
 */
#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "application.h"
#include "calculation.h"
#include "coretext.h"
#include "dialogs.h"
#include "inputflow.h"
#include "regional.h"
#include "sheave.h"

TForm1 *Form1 = nullptr;

namespace {

// Makes usable what choosing an item of the group makes usable, from what the controls'
// enabled states say is usable now.
void enableUsable(TForm1 &form, Group chosen)
{
    // The values are matched to Usable's fields by position, and all are bool, so a swapped pair
    // would still compile; keep this order the same as the struct's.
    const Usable before{form.rgKladka->isEnabled(), form.Button3->isEnabled(),
                        form.rgMereni->isEnabled(), form.edVzdalenost->isEnabled(),
                        form.Button5->isEnabled(),  form.Button2->isEnabled()};
    const Usable after = afterChoosing(chosen, before);
    form.rgKladka->setEnabled(after.sizeGroup);
    form.Button3->setEnabled(after.typePicture);
    form.rgMereni->setEnabled(after.modeGroup);
    form.edVzdalenost->setEnabled(after.measuredValue);
    form.Button5->setEnabled(after.modePicture);
    form.Button2->setEnabled(after.calculate);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm(parent)
{
    setupUi(this);
}

double TForm1::KladkaS() const
{
    return sheaveWidth(coreText(rgTyp->selectedText()));
}

double TForm1::KladkaL() const
{
    return sheaveLength(coreText(rgTyp->selectedText()), coreText(rgKladka->selectedText()));
}

double TForm1::KladkaV() const
{
    // KladkaS is read again here so that the width belongs to the type now selected: for "Typ A",
    // 100 measured from the axis gives 100 - 60 = 40.
    return wallClearance(coreText(rgMereni->selectedText()), coreText(edVzdalenost->text()),
                         decimalSeparator(), KladkaS());
}

void TForm1::rgTypClick(TObject *)
{
    enableUsable(*this, Group::Type);
}

void TForm1::rgKladkaClick(TObject *)
{
    enableUsable(*this, Group::Size);
}

void TForm1::rgMereniClick(TObject *)
{
    enableUsable(*this, Group::Mode);
}

void TForm1::Button1Click(TObject *)
{
    edVzdalenost->clear();
}

void TForm1::Button2Click(TObject *)
{
    // The getters go in as callables, so an EConvertError from KladkaV can arise only inside
    // calculate, which reports unreadable input through notANumber.
    const Calculation result = calculate([this] { return KladkaS(); }, [this] { return KladkaL(); },
                                         [this] { return KladkaV(); }, decimalSeparator());
    if (result.notANumber) {
        showMessage(this, Application->title(), qtText(notANumberMessage));
        edVzdalenost->clear();
        // Returning here leaves both result boxes as they were; only the measured value has been
        // emptied.
        return;
    }
    edMaxNatoceni->setText(qtText(result.asMeasured));
    edDoporuceneNatoceni->setText(qtText(result.perStandard));
}

void TForm1::Button3Click(TObject *)
{
    if (typePicture(coreText(rgTyp->selectedText())) == Picture::TypeA)
        Form2->ShowModal();
    else
        Form3->ShowModal();
}

void TForm1::Button4Click(TObject *)
{
    Application->terminate();
}

void TForm1::Button5Click(TObject *)
{
    // Any text other than the rail-axis mode, an empty selection included, leads to Form7.
    if (modePicture(coreText(rgMereni->selectedText())) == Picture::FromRailAxis)
        Form6->ShowModal();
    else
        Form7->ShowModal();
}
