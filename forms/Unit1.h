// The main window: the user picks the sheave type, its size and how the distance to the wall
// was measured, types the distance and reads the two swivel limits. Every piece of state is
// held by the controls; the handlers read their inputs from them and write their results back.
//
// The numbered controls, as the window shows them:
//   Button1 "Zadej znovu"       Label1 "Typ kladky"
//   Button2 "VYPOČTI"           Label2 "Velikost kladky"
//   Button3 "Zobrazení typu"    Label3 "Způsob měření"
//   Button4 "Konec"             Label4 "Vypočtené maximální natočení [°]"
//   Button5 "Způsob měření"     Label5 "Maximální natočení dle normy [°]"
//   Image1  the logo            Label6 "Naměřená hodnota"
#pragma once

#include "handlers.h"
#include "tform.h"
#include "ui_Unit1.h"

class TForm1 : public TForm, public Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // The sheave unit's length, its width and its clearance to the wall, from the current
    // choices. KladkaV throws EConvertError when the measured value is not a number.
    double KladkaL() const;
    double KladkaS() const;
    double KladkaV() const;

public slots:
    void rgTypClick(TObject *Sender);
    void rgKladkaClick(TObject *Sender);
    void rgMereniClick(TObject *Sender);
    void Button1Click(TObject *Sender);
    void Button2Click(TObject *Sender);
    void Button3Click(TObject *Sender);
    void Button4Click(TObject *Sender);
    void Button5Click(TObject *Sender);
};

extern TForm1 *Form1;
