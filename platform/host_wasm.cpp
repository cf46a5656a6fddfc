#include "host.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <string>

#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/val.h>

using emscripten::val;

namespace {

QPointer<QWidget> theMainForm;

// A place in `form` that Tab stops at, as Qt's Tab takes them: one that takes the focus by Tab,
// is enabled and shown. A radio group's items take it only once one of them is chosen.
bool isTabStop(const QWidget *widget, const QWidget *form)
{
    return widget->window() == form && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
           && widget->isVisibleTo(form);
}

// The form's next place for Tab after `from`, forward or back along its tab order; none where
// the order comes to the form's end (its start, going back) first. From the form itself, the
// first place, or the last.
QWidget *nextTabStop(QWidget *form, QWidget *from, bool forward)
{
    const auto step = [forward](QWidget *w) {
        return forward ? w->nextInFocusChain() : w->previousInFocusChain();
    };
    for (QWidget *w = step(from); w && w != form; w = step(w)) {
        if (isTabStop(w, form))
            return w;
    }
    return nullptr;
}

// Whether Tab (Shift+Tab where not `forward`) would take the keyboard round from the main form's
// last place to its first (or back): in a page the page's next element is Tab's then. A modal
// form over it keeps the keyboard, also where it holds no place for Tab and the main form's
// focus widget stays as it was.
bool tabLeavesMainForm(bool forward)
{
    QWidget *focused = QApplication::focusWidget();
    return theMainForm && !QApplication::activeModalWidget() && focused
           && focused->window() == theMainForm && !nextTabStop(theMainForm, focused, forward);
}

// Tab from the page's element before the program comes to the main form's first place,
// Shift+Tab from the one after it to its last; while a modal form is open, it keeps the keyboard.
void enterMainForm(bool first)
{
    if (!theMainForm || QApplication::activeModalWidget())
        return;
    theMainForm->activateWindow();
    if (QWidget *stop = nextTabStop(theMainForm, theMainForm, first))
        stop->setFocus(first ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace

EMSCRIPTEN_BINDINGS(natoceni_host)
{
    emscripten::function("natoceniTabLeavesMainForm", &tabLeavesMainForm);
    emscripten::function("natoceniEnterMainForm", &enterMainForm);
}

// Ahead of the page's own handlers, each key press notes whether it is the keypad's decimal key:
// by the time its character reaches the program as text, which key typed it is no longer told.
// clang-format off
EM_JS(void, watchKeypadDecimalKey, (), {
    document.addEventListener('keydown', function (event) {
        globalThis.natoceniKeypadDecimal = event.code === 'NumpadDecimal';
    }, true);
});

// Qt draws a window's close box in the page as a picture that only a pointer presses. Made a
// button as a page's own are: named for screen readers, in the tab order, pressed by Enter, or
// by Space as it is let go; under a modal window it presses nothing, as a click there does. In a
// window whose content gives Tab nowhere to go, Tab goes to the close box, and from there Tab
// either way goes back: the focus stays in the window while it is open, as in a page's dialog.
// The keys are taken ahead of Qt's handlers, which keep them from the rest of the page.
EM_JS(void, offerCloseBox, (const char *windowId, const char *name, bool tabGoesThere), {
    const host = document.querySelector('#qt-shadow-container');
    const frame = host && host.shadowRoot && host.shadowRoot.getElementById(UTF8ToString(windowId));
    const box = frame && frame.querySelector(':scope > .title-bar > .image-button:last-child');
    if (!box)
        return;
    box.setAttribute('role', 'button');
    box.setAttribute('aria-label', UTF8ToString(name));
    box.tabIndex = 0;
    frame.toggleAttribute('data-tab-to-close-box', !!tabGoesThere);
    if (globalThis.natoceniCloseBoxes)
        return;
    globalThis.natoceniCloseBoxes = true;
    const windows = host.shadowRoot;
    let cameFrom = null;
    const closeBoxWithFocus = () => {
        const focused = windows.activeElement;
        return focused && focused.getAttribute('role') === 'button' ? focused : null;
    };
    const press = (closeBox) => {
        if (!closeBox.closest('.qt-window').classList.contains('blocked'))
            closeBox.click();
    };
    const take = (event) => {
        event.preventDefault();
        event.stopPropagation();
    };
    document.addEventListener('keydown', (event) => {
        if (event.altKey || event.ctrlKey || event.metaKey)
            return;
        const closeBox = closeBoxWithFocus();
        if (closeBox) {
            if (event.key === 'Enter' || event.key === ' ')
                take(event);
            if (event.key === 'Enter')
                press(closeBox);
            if (event.key === 'Tab') {
                take(event);
                const content = closeBox.closest('.qt-window').querySelector('.qt-window-content');
                (cameFrom && cameFrom.isConnected ? cameFrom : content).focus();
            }
            return;
        }
        // Qt's keys come from its windows or from the field it keeps in the page's body for
        // typed text; the page's own links keep theirs.
        const fromProgram = event.target === host
            || (event.target instanceof HTMLInputElement && event.target.parentElement === document.body);
        const active = [...windows.querySelectorAll('.qt-window')].find(
            (w) => w.style.display !== 'none' && !w.classList.contains('inactive'));
        if (event.key !== 'Tab' || !fromProgram || !active || !active.hasAttribute('data-tab-to-close-box'))
            return;
        take(event);
        cameFrom = document.activeElement === host ? windows.activeElement : document.activeElement;
        active.querySelector('[role=button]').focus();
    }, true);
    document.addEventListener('keyup', (event) => {
        const closeBox = closeBoxWithFocus();
        if (closeBox && event.key === ' ' && !event.altKey && !event.ctrlKey && !event.metaKey) {
            take(event);
            press(closeBox);
        }
    }, true);
});

// Qt keeps Tab within its window, going round from its last place to its first, which in a page
// shuts the keyboard in. Tab from the main window's last place leaves the program for the page's
// next element, as Tab leaves any part of a page, and Shift+Tab from its first for the one before;
// Tab and Shift+Tab from the page come back in, to the first place or the last. Two empty stops,
// one on each side of Qt's windows, stand for the program in the page's tab order: going out,
// the browser's own Tab goes on from the one on that side, as if from the program's edge; going
// in, the one the browser reaches hands the keyboard to the main window. Qt's field for typed
// text, which it focuses itself, is no stop of the page's.
EM_JS(void, offerWayOut, (const char *windowId), {
    if (globalThis.natoceniWayOut)
        return;
    globalThis.natoceniWayOut = true;
    const host = document.querySelector('#qt-shadow-container');
    const frame = host.shadowRoot.getElementById(UTF8ToString(windowId));
    const content = frame.querySelector('.qt-window-content');
    const typingField = (element) => element instanceof HTMLInputElement && element.parentElement === document.body;
    for (const field of [...document.body.children].filter(typingField))
        field.tabIndex = -1;
    let leaving = false;
    const edge = (first) => {
        const stop = document.createElement('div');
        stop.tabIndex = 0;
        stop.addEventListener('focus', () => {
            if (leaving)
                return;
            content.focus();
            Module.natoceniEnterMainForm(first);
        });
        return stop;
    };
    const start = edge(true);
    const end = edge(false);
    host.before(start);
    host.after(end);
    document.addEventListener('keydown', (event) => {
        if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey)
            return;
        // Under a modal window, which keeps the keyboard, Qt may still name a control of the
        // main window as the focused one.
        const fromProgram = event.target === host || typingField(event.target);
        if (!fromProgram || frame.classList.contains('blocked') || !Module.natoceniTabLeavesMainForm(!event.shiftKey))
            return;
        // Qt's handlers, which would take the key, never see it.
        event.stopPropagation();
        leaving = true;
        (event.shiftKey ? start : end).focus();
        leaving = false;
    }, true);
});
// clang-format on

QString programFilePath()
{
    // The browser runs the program from no file of its own (Emscripten calls it
    // "./this.program"); the page loads it by this name.
    return QStringLiteral("natoceni.js");
}

void mainFormShowing(QWidget &form)
{
    theMainForm = &form;
    val::global("document").set("title", form.windowTitle().toStdString());
    watchKeypadDecimalKey();
}

bool typedByKeypadDecimalKey(const QString &text)
{
    return (text == u"." || text == u",") && val::global("natoceniKeypadDecimal").isTrue();
}

void formShowing(const QWidget &form)
{
    // Tab has somewhere to go within a form only where the form holds two places for the
    // keyboard or more; a picture's form holds its picture alone.
    const auto widgets = form.findChildren<QWidget *>();
    const auto stops =
        std::count_if(widgets.begin(), widgets.end(),
                      [&form](const QWidget *widget) { return isTabStop(widget, &form); });
    // Qt names a window's element in the page after the window's id.
    const std::string windowId = "qt-window-" + std::to_string(form.winId());
    offerCloseBox(windowId.c_str(), "Zavřít", stops < 2);
    if (&form == theMainForm)
        offerWayOut(windowId.c_str());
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
