// The three engines that check-phone.mjs drives, each as a phone as far as it can be one, behind
// the same few calls: Chromium and Firefox through puppeteer-core (over the DevTools protocol
// and over WebDriver BiDi), WebKit through WebKitGTK's own WebDriver and its MiniBrowser, with
// selenium-webdriver. Debian's browsers, none downloaded.
//   const browser = await launch('firefox', { language: 'cs-CZ' });
//   const page = await browser.open({ width: 390, height: 844, origin });   a new device, with
//   its own storage, that lets ORIGIN use the clipboard
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import puppeteer from 'puppeteer-core';
import { Builder, Capabilities, Key } from 'selenium-webdriver';
import { inPageScript } from './in-page.mjs';

const chromium = '/usr/bin/chromium';
const firefox = '/usr/bin/firefox-esr';
const webkitDriver = '/usr/bin/WebKitWebDriver';
const webkitPackage = 'libwebkit2gtk-4.1-0';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function needs(...files) {
    for (const file of files)
        if (!existsSync(file))
            throw new Error(`${file} is missing (tools/install-deps --web installs it)`);
}

// What every engine's page does alike, over its evaluate().
class Page {
    // An expression in the page, with check-phone's helpers (in-page.mjs) as __natoceni: put
    // there again after each load.
    async run(expression) {
        const wrapped = `(async () => window.__natoceni ? { value: await (${expression}) } : null)()`;
        let result = await this.evaluate(wrapped);
        if (!result) {
            await this.evaluate(`(() => { ${inPageScript} return true; })()`);
            result = await this.evaluate(wrapped);
        }
        return result.value;
    }

    // Once the page has drawn twice: what a key or a tap set going, such as a closing message's
    // return of the focus, has then happened, as before a user's next key.
    settle() {
        return this.run(`new Promise((resolve) =>
            requestAnimationFrame(() => requestAnimationFrame(resolve)))`);
    }

    async until(expression, what, ms = 30000) {
        const end = Date.now() + ms;
        for (;;) {
            let value;
            try {
                value = await this.run(expression);
            } catch (error) {
                // A page being replaced by the next one has no context to evaluate in.
                if (Date.now() > end)
                    throw error;
            }
            if (value)
                return value;
            if (Date.now() > end)
                throw new Error(`no ${what} within ${ms / 1000} s`);
            await sleep(50);
        }
    }
}

// --- Chromium and Firefox, through puppeteer-core

// Chromium emulates a phone whole: its size and scale, touch as the only pointer, and taps.
// Firefox's BiDi takes the size and scale, and gives taps as touch events; its pointer stays
// the mouse for the page's media queries.
class PuppeteerPage extends Page {
    constructor(engine, page, touchOnly) {
        super();
        this.engine = engine;
        this.page = page;
        this.touchOnly = touchOnly;
    }

    goto(url) {
        return this.page.goto(url);
    }

    evaluate(expression) {
        return this.page.evaluate(expression);
    }

    tapAt({ x, y }) {
        return this.page.touchscreen.tap(x, y);
    }

    // A key by its name in the W3C's list: Tab, ArrowDown, Enter, Escape, ' ' for Space.
    key(name, { shift = false } = {}) {
        return shift ? this.chord('Shift', name) : this.page.keyboard.press(name);
    }

    async chord(modifier, name) {
        await this.page.keyboard.down(modifier);
        await this.page.keyboard.press(name);
        await this.page.keyboard.up(modifier);
    }

    type(text) {
        return this.page.keyboard.type(text);
    }

    // Through the browser's own clipboard, as text copied elsewhere, then Ctrl+V.
    async paste(text) {
        await this.page.evaluate((copied) => navigator.clipboard.writeText(copied), text);
        await this.chord('Control', 'KeyV');
    }

    screenshot(path) {
        return this.page.screenshot({ path });
    }

    back() {
        return this.page.goBack();
    }

    reload() {
        return this.page.reload();
    }

    close() {
        return this.page.browserContext().close();
    }
}

async function launchPuppeteer(engine, language) {
    const options = engine === 'chromium' ? {
        executablePath: chromium,
        args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--no-first-run', `--lang=${language}`, `--accept-lang=${language}`],
    } : {
        browser: 'firefox',
        executablePath: firefox,
        extraPrefsFirefox: {
            'intl.accept_languages': language,
            // The page's own copy to the clipboard, which a user's would make, without a tap
            // to allow it.
            'dom.events.testing.asyncClipboard': true,
        },
    };
    needs(options.executablePath);
    const browser = await puppeteer.launch({ ...options, headless: true });
    return {
        engine,
        version: await browser.version(),
        async open({ width, height, origin }) {
            const context = await browser.createBrowserContext();
            if (engine === 'chromium')
                await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write',
                                                           'clipboard-sanitized-write']);
            const page = await context.newPage();
            await page.setViewport({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                                     isLandscape: width > height });
            return new PuppeteerPage(engine, page, engine === 'chromium');
        },
        close: () => browser.close(),
    };
}

// --- WebKit, through WebKitWebDriver and MiniBrowser

// MiniBrowser's toolbar keeps its window wider than a phone, so each device is an X screen of
// the phone's size, which the browser fills full-screen under a window manager. WebKitGTK
// delivers even a touch pointer's actions as the mouse's: no touch here.
class WebKitPage extends Page {
    constructor(driver, display, stop) {
        super();
        this.engine = 'webkit';
        this.driver = driver;
        this.display = display;
        this.stop = stop;
        this.touchOnly = false;
    }

    goto(url) {
        return this.driver.get(url);
    }

    evaluate(expression) {
        return this.driver.executeScript(`return (${expression});`);
    }

    tapAt({ x, y }) {
        return this.driver.actions().move({ x, y, origin: 'viewport' }).press().release().perform();
    }

    key(name, { shift = false } = {}) {
        const key = { Tab: Key.TAB, ArrowDown: Key.ARROW_DOWN, ArrowUp: Key.ARROW_UP, Enter: Key.ENTER,
                      Escape: Key.ESCAPE, ' ': Key.SPACE }[name];
        const actions = this.driver.actions();
        return (shift ? actions.keyDown(Key.SHIFT).sendKeys(key).keyUp(Key.SHIFT) : actions.sendKeys(key))
            .perform();
    }

    type(text) {
        return this.driver.actions().sendKeys(text).perform();
    }

    // Through the X server's clipboard, as another program's copy, then Ctrl+V.
    async paste(text) {
        execFileSync('xclip', ['-selection', 'clipboard', '-display', this.display],
                     { input: text, stdio: ['pipe', 'ignore', 'ignore'] });
        await this.driver.actions().keyDown(Key.CONTROL).sendKeys('v').keyUp(Key.CONTROL).perform();
    }

    async screenshot(path) {
        writeFileSync(path, Buffer.from(await this.driver.takeScreenshot(), 'base64'));
    }

    back() {
        return this.driver.navigate().back();
    }

    reload() {
        return this.driver.navigate().refresh();
    }

    async close() {
        try {
            await this.driver.quit();
        } finally {
            this.stop();
        }
    }
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer().once('error', reject).listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// Xvfb with one screen of WIDTH x HEIGHT, which tells its display once it takes clients.
function startX(width, height, children) {
    const x = spawn('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-noreset', '-screen', '0',
                             `${width}x${height}x24`], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    children.push(x);
    return new Promise((resolve, reject) => {
        let number = '';
        x.stdio[3].on('data', (data) => {
            number += data;
            if (number.endsWith('\n'))
                resolve(`:${number.trim()}`);
        });
        x.once('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it took clients`)));
    });
}

// openbox runs its start-up command once it manages the screen.
async function startWindowManager(display, children) {
    const wm = spawn('openbox', ['--startup', 'echo managing'],
                     { env: { ...process.env, DISPLAY: display }, stdio: ['ignore', 'pipe', 'ignore'] });
    children.push(wm);
    await new Promise((resolve, reject) => {
        wm.stdout.on('data', (data) => String(data).includes('managing') && resolve());
        wm.once('exit', (code) =>
            reject(new Error(`openbox ended (${code}) before it managed the screen`)));
    });
}

async function startDriver(display, language, children) {
    const port = await freePort();
    const locale = `${language.replace('-', '_')}.UTF-8`;
    const driver = spawn(webkitDriver, [`--port=${port}`], {
        // WebKitGTK takes the page's language from the locale, which must be installed.
        env: { ...process.env, DISPLAY: display, LANG: locale, LC_ALL: locale },
        stdio: ['ignore', 'ignore', 'inherit'],
    });
    children.push(driver);
    const url = `http://127.0.0.1:${port}`;
    for (let tries = 0; ; ++tries) {
        try {
            if ((await fetch(`${url}/status`)).ok)
                return url;
        } catch (error) {
            if (tries > 100 || driver.exitCode !== null)
                throw new Error(`WebKitWebDriver did not answer: ${error.message}`);
        }
        await sleep(100);
    }
}

async function launchWebKit(language) {
    needs(webkitDriver, '/usr/bin/Xvfb', '/usr/bin/openbox', '/usr/bin/xclip');
    const query = (...options) =>
        execFileSync('dpkg-query', [...options, webkitPackage], { encoding: 'utf8' });
    const miniBrowser = query('-L').split('\n').find((file) => file.endsWith('/MiniBrowser'));
    if (!miniBrowser)
        throw new Error(`${webkitPackage} has no MiniBrowser`);
    const version = `WebKitGTK ${query('-W', '-f', '${Version}')}`;
    const open = new Set();
    // Whatever way the check ends, the servers it started end with it.
    process.once('exit', () => [...open].forEach((stop) => stop()));
    return {
        engine: 'webkit',
        version,
        async open({ width, height }) {
            const children = [];
            const stop = () => {
                for (const child of [...children].reverse())
                    child.kill();
                open.delete(stop);
            };
            open.add(stop);
            try {
                const display = await startX(width, height, children);
                await startWindowManager(display, children);
                const server = await startDriver(display, language, children);
                const capabilities = new Capabilities({
                    browserName: 'MiniBrowser',
                    'webkitgtk:browserOptions': {
                        binary: miniBrowser,
                        args: ['--automation', '--full-screen'],
                    },
                });
                const driver = await new Builder().usingServer(server).withCapabilities(capabilities)
                    .build();
                return new WebKitPage(driver, display, stop);
            } catch (error) {
                stop();
                throw error;
            }
        },
        close: async () => [...open].forEach((stop) => stop()),
    };
}

export const engines = ['chromium', 'firefox', 'webkit'];

export function launch(engine, { language }) {
    if (engine === 'webkit')
        return launchWebKit(language);
    if (engines.includes(engine))
        return launchPuppeteer(engine, language);
    throw new Error(`no engine "${engine}"; there are ${engines.join(', ')}`);
}
