#include "host.h"

#include <QString>
#include <QWidget>

#include <algorithm>
#include <string>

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

void formShowing(const QWidget &form)
{
    // Tab has somewhere to go within a form only where the form holds two places for the
    // keyboard or more; a picture's form holds its picture alone.
    const auto widgets = form.findChildren<QWidget *>();
    const auto stops = std::count_if(widgets.begin(), widgets.end(), [](const QWidget *widget) {
        return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled();
    });
    // Qt names a window's element in the page after the window's id.
    offerCloseBox(("qt-window-" + std::to_string(form.winId())).c_str(), "Zavřít", stops < 2);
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
