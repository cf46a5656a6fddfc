#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "Unit7.h"
#include "application.h"
#include "dialogs.h"
#include "regional.h"
#include "swivel.h"
#include "sysutils.h"

TForm1 *Form1 = nullptr;

namespace {

// The clearance to the wall that the standard demands be kept free.
constexpr double standardMargin = 20;

QString swivelText(const SwivelLimit &limit)
{
    switch (limit.kind) {
    case SwivelLimit::AnyAngle:
        return QStringLiteral("LIBOVOLNÝ ÚHEL");
    case SwivelLimit::NoSwivel:
        return QStringLiteral("NELZE NATÁČET");
    case SwivelLimit::Angle:
        break;
    }
    return regionalFloatToStr(double(limit.hundredths) / 100);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm(parent)
{
    setupUi(this);
}

double TForm1::KladkaS() const
{
    if (rgTyp->selectedText() == QStringLiteral("Typ A"))
        return 120;
    if (rgTyp->selectedText() == QStringLiteral("Typ B"))
        return 157;
    return 0;
}

double TForm1::KladkaL() const
{
    struct Row
    {
        QString size;
        double typeA;
        double other;
    };
    static const Row rows[] = {
        {QStringLiteral("2x55"), 191, 215}, {QStringLiteral("3x55"), 246, 276},
        {QStringLiteral("3x65"), 276, 300}, {QStringLiteral("4x65"), 341, 365},
        {QStringLiteral("5x65"), 406, 430},
    };
    const bool typeA = rgTyp->selectedText() == QStringLiteral("Typ A");
    double length = 0;
    for (const Row &row : rows) {
        if (rgKladka->selectedText() == row.size)
            length = typeA ? row.typeA : row.other;
    }
    return length;
}

double TForm1::KladkaV() const
{
    if (rgMereni->selectedText() == QStringLiteral("Od osy vodítek")) {
        const long double measured = regionalStrToFloat(edVzdalenost->text());
        return storeDouble(measured - KladkaS() / 2.0L);
    }
    if (rgMereni->selectedText() == QStringLiteral("Od boku kladky"))
        return storeDouble(regionalStrToFloat(edVzdalenost->text()));
    return 0;
}

void TForm1::rgTypClick(TObject *)
{
    rgKladka->setEnabled(true);
    Button3->setEnabled(true);
}

void TForm1::rgKladkaClick(TObject *)
{
    rgMereni->setEnabled(true);
}

void TForm1::rgMereniClick(TObject *)
{
    edVzdalenost->setEnabled(true);
    Button5->setEnabled(true);
    Button2->setEnabled(true);
}

void TForm1::Button1Click(TObject *)
{
    edVzdalenost->clear();
}

void TForm1::Button2Click(TObject *)
{
    double S, L, V;
    try {
        S = KladkaS();
        L = KladkaL();
        V = KladkaV();
    } catch (const EConvertError &) {
        showMessage(this, Application->title(), QStringLiteral("Musí být zadáno číslo"));
        edVzdalenost->clear();
        return;
    }
    const double h = halfDiagonal(S, L);
    const double Vn = V - standardMargin;
    edMaxNatoceni->setText(swivelText(swivelLimit(S, L, h, V)));
    edDoporuceneNatoceni->setText(swivelText(swivelLimit(S, L, h, Vn)));
}

void TForm1::Button3Click(TObject *)
{
    if (rgTyp->selectedText() == QStringLiteral("Typ A"))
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
    if (rgMereni->selectedText() == QStringLiteral("Od osy vodítek"))
        Form6->ShowModal();
    else
        Form7->ShowModal();
}
