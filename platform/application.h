// The application object: start-up, the forms it owns, the event loop, the application title
// and the default error display for exceptions that no handler caught.
#pragma once

#include "regional.h"
#include "startup.h"

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <memory>
#include <vector>

class TForm;

// The program file's name without its folder and without everything from its first full stop
// on, every character after the first in lower case.
QString titleOfProgramFile(const QString &programPath);

// Start-up's jobs are the first base, made before Qt's application object: they run while it
// starts, and its command line is there before it is given it. The build makes -Wreorder an
// error, so a constructor that makes the bases in another order does not compile, and
// tst_nodisplay fails where Qt's application object starts before the jobs. No Q_OBJECT: moc
// takes the first base for the QObject one, and the class adds no signal, slot or property.
class TApplication : private StartUp, public QApplication
{
public:
    // Qt is given only the program's name, from a copy this object keeps; argc and argv are
    // left as they were.
    TApplication(int argc, char **argv);
    ~TApplication() override;

    // Creates a form owned by the application and points `reference` to it until the form is
    // destroyed; the first one created is the main form, and closing it ends the program.
    template <class Form>
    void createForm(Form *&reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        connect(form.get(), &QObject::destroyed, this, [&reference] { reference = nullptr; });
        adoptForm(std::move(form));
    }

    // Destroys the forms, the last created first.
    void destroyForms();
    QString title() const { return m_title; }

    // Shows the main form and runs the event loop until terminate(), the main form's first
    // frame painted as soon as it can be.
    int run();
    void terminate();

    // Shows the exception being handled in the default error display; call from a catch block.
    // showUnhandledException() (appinterface.h) calls it for the controls.
    void handleException();
    void showException(const QString &message);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void adoptForm(std::unique_ptr<TForm> form);

    QString m_title;
    QTranslator m_qtTexts;
    RegionalSettings m_regionalSettings;
    std::vector<std::unique_ptr<TForm>> m_forms;
};

extern TApplication *Application;

// The default error display's text (core's withFullStop).
QString withFullStop(const QString &message);
