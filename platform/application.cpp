#include "application.h"

#include "appinterface.h"
#include "coretext.h"
#include "dialogs.h"
#include "firstframe.h"
#include "fonts.h"
#include "host.h"
#include "tform.h"

#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>

#include "sysutils.h"

#include <exception>

TApplication *Application = nullptr;

QString titleOfProgramFile(const QString &programPath)
{
    const QString name = QFileInfo(programPath).fileName();
    const QString stem = name.left(name.indexOf(u'.'));
    return stem.left(1) + stem.mid(1).toLower();
}

QString applicationTitle()
{
    return Application->title();
}

void showUnhandledException()
{
    Application->handleException();
}

QString withFullStop(const QString &message)
{
    return qtText(withFullStop(coreText(message)));
}

TApplication::TApplication(int argc, char **argv)
    : StartUp(argc, argv)
    , QApplication(commandLine().argc(), commandLine().argv())
    , m_title(titleOfProgramFile(programFilePath()))
{
    // Told here rather than from inside Qt's constructor, as it starts the window system (a
    // routine Qt calls there): the font thread starts filling a little later, but side by side
    // the first frame comes no later, and no hook into Qt is needed.
    StartUp::platformStarted();
    Application = this;
    // A window given its platform window before it shows, as a message box is, stays the only
    // native one: Qt would otherwise make every child of its owner native too, and a browser
    // draws each of those as a window of its own, grey while a modal window is open.
    setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // The program ends one way only: "Konec", and the main form's close box, tell it to
    // terminate. Qt would otherwise also end it when the last window closed, and a break in
    // that one way would go unnoticed.
    setQuitOnLastWindowClosed(false);
    // The window class of the program's windows carries the title.
    setApplicationName(m_title);
    // Desktops find the program's menu entry and icon by this name.
    setDesktopFileName(QStringLiteral(NATOCENI_APP_ID));
    // The sizes a title bar, a window switcher and a task bar draw. Every size an icon holds
    // is decoded here and sent to the window manager as the window is created, so the large
    // ones would only slow start-up. Menus and docks take the installed theme icon.
    QIcon icon;
    for (const int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1/natoceni.png").arg(size),
                     QSize(size, size));
    setWindowIcon(icon);

    // Controls lay out their text in the default font before they take their form's; with
    // the form's face as the default, no other face is ever looked up.
    setFont(defaultFont());

    // Qt's own texts, such as an edit box's context menu, in the user's language where Qt's
    // translations for it are installed; in English otherwise.
    if (m_qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTexts);

    StartUp::end();
}

TApplication::~TApplication()
{
    // Forms are widgets: they must go before the application object does.
    destroyForms();
    Application = nullptr;
}

void TApplication::destroyForms()
{
    while (!m_forms.empty()) {
        const std::unique_ptr<TForm> last = std::move(m_forms.back());
        m_forms.pop_back();
    }
}

void TApplication::adoptForm(std::unique_ptr<TForm> form)
{
    if (!TForm::mainForm()) {
        TForm::setMainForm(form.get());
        connect(form.get(), &TForm::closed, this, &TApplication::terminate);
    }
    m_forms.push_back(std::move(form));
}

int TApplication::run()
{
    TForm *form = TForm::mainForm();
    if (!form)
        return exec();
    const FirstFramePool pool(*form);
    mainFormShowing(*form);
    // In its own size: show() takes the platform's default state, full-screen in a browser.
    form->setVisible(true);
    return exec();
}

void TApplication::terminate()
{
    programEnding();
    quit();
}

void TApplication::handleException()
{
    try {
        throw;
    } catch (const std::exception &e) {
        showException(QString::fromUtf8(e.what()));
    } catch (...) {
        showException(QStringLiteral("Unknown exception"));
    }
}

void TApplication::showException(const QString &message)
{
    showErrorMessage(TForm::mainForm(), m_title, withFullStop(message));
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // A safety net only: our controls already keep exceptions inside their own frames.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException();
        return false;
    }
}
