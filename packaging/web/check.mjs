// The program in a browser, driven as its users drive it, in headless Chromium over the
// DevTools protocol (devtools.mjs), the site served by serve.mjs, both beside this file:
//   node packaging/web/check.mjs SITE_DIR SCREENS_DIR
// On a laptop-sized page with a mouse and an English browser, and on a phone-sized page by touch
// with a Czech browser: the rows of the calculation's table (tests/calculation.json), the error
// path, the picture windows, "Konec", the captions and the page's title, and a reload with the
// server gone (the service worker's copy). Screenshots go to SCREENS_DIR.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch } from './devtools.mjs';
import { expect, expectEqual } from './expect.mjs';
import { serve } from './serve.mjs';

const root = new URL('../..', import.meta.url).pathname;
const [site, screens] = process.argv.slice(2);
if (!site || !screens) {
    console.error('usage: node packaging/web/check.mjs SITE_DIR SCREENS_DIR');
    process.exit(2);
}
mkdirSync(screens, { recursive: true });

// --- what the program should show, taken from its forms and the calculation's table

// The forms as tools/window-map reads them: each window's caption and size, and the main
// window's controls.
const windowMap = (option) => JSON.parse(
    execFileSync('python3', [join(root, 'tools/window-map'), option], { encoding: 'utf8' }));
const { TForm1: mainWindow, ...otherWindows } = windowMap('--windows');
const { caption, size: [formWidth, formHeight] } = mainWindow;
const controls = windowMap('--json');
const pictureSizes = Object.fromEntries(Object.values(otherWindows).map(
    ({ caption: title, size: [width, height] }) => [title, { width, height }]));

// The rows of the calculation's table, tests/calculation.json, which tests/tst_calculation.cpp
// runs too: one for each measuring mode a row gives a distance in.
function tableRows() {
    const file = join(root, 'tests/calculation.json');
    const rows = JSON.parse(readFileSync(file, 'utf8')).rows.flatMap((row) =>
        Object.entries(row.measured ?? {}).map(([mode, measured]) => ({
            type: row.type, size: row.size, mode, measured,
            maximum: row.maximum, perStandard: row.perStandard,
        })));
    if (rows.length === 0)
        throw new Error(`${file} has no rows`);
    for (const row of rows) {
        if (Object.values(row).some((text) => typeof text !== 'string'))
            throw new Error(`${file}: a row without all its texts: ${JSON.stringify(row)}`);
    }
    return rows;
}

// --- the report

let passed = 0;
let failed = 0;
async function check(name, body) {
    try {
        await body();
        ++passed;
        console.log(`PASS   ${name}`);
    } catch (error) {
        ++failed;
        console.log(`FAIL!  ${name}: ${error.message}`);
    }
}

// --- the program in a page

// The program's windows as the page shows them, in the page's CSS pixels: each shown one with
// its caption, its frame, its client area and its close box.
const windowsScript = `(() => {
    const host = document.querySelector('#qt-shadow-container');
    if (!host || !host.shadowRoot)
        return [];
    const box = (element) => {
        if (!element)
            return null;
        const r = element.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
    };
    return [...host.shadowRoot.querySelectorAll('.qt-window')]
        .filter((w) => w.style.display !== 'none')
        .map((w) => {
            const buttons = [...w.querySelectorAll(':scope > .title-bar .image-button')]
                .filter((b) => getComputedStyle(b).display !== 'none');
            return {
                title: w.querySelector(':scope > .title-bar .window-name')?.textContent ?? null,
                blocked: w.classList.contains('blocked'),
                frame: box(w),
                client: box(w.querySelector(':scope > .qt-window-contents')),
                closeBox: box(buttons[buttons.length - 1]),
            };
        });
})()`;

const centre = (r) => ({ x: r.x + r.width / 2, y: r.y + r.height / 2 });

class Program {
    constructor(page, { name, touch, separator }) {
        this.page = page;
        this.touch = touch;
        this.separator = separator;
        this.device = name;
    }

    windows() {
        return this.page.evaluate(windowsScript);
    }

    // The window once it has settled where the program places it: first shown, it may still
    // be moved or fitted to the page.
    async window(title, ms = 20000) {
        const end = Date.now() + ms;
        let last = null;
        for (;;) {
            const found = (await this.windows()).find((w) => w.title === title);
            if (found && last && JSON.stringify(found) === JSON.stringify(last))
                return found;
            last = found;
            if (found) {
                await new Promise((resolve) => setTimeout(resolve, 100));
                continue;
            }
            if (Date.now() > end)
                throw new Error(`no window "${title}" within ${ms} ms; shown: `
                    + JSON.stringify((await this.windows()).map((w) => w.title)));
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    }

    async gone(title, ms = 10000) {
        await this.page.until(`!(${windowsScript}).some((w) => w.title === ${JSON.stringify(title)})`,
                              ms, `the window "${title}" to close`);
    }

    // Input events are aimed in the layout viewport's CSS pixels, as the page's elements are
    // placed, whatever the browser's zoom.
    async pressAt(at) {
        if (this.touch)
            await this.page.tap(at.x, at.y);
        else
            await this.page.click(at.x, at.y);
    }

    // A control of the main window, by the window map's name.
    async press(name) {
        const main = await this.window(caption);
        const [x, y] = controls[name].point;
        await this.pressAt({ x: main.client.x + x, y: main.client.y + y });
    }

    regional(text) {
        return this.separator === ',' ? text.replace('.', ',') : text;
    }
}

// A box's text, as a user takes it: selected whole and copied. Copying an empty box leaves the
// clipboard as it was, so that blank() tells an empty box instead.
Program.prototype.text = async function (name) {
    await this.page.evaluate(`navigator.clipboard.writeText('')`);
    await this.press(name);
    await this.page.key({ key: 'a', code: 'KeyA', keyCode: 65, modifiers: 2 });
    await this.page.key({ key: 'c', code: 'KeyC', keyCode: 67, modifiers: 2 });
    let copied = '';
    for (let tries = 0; tries < 80; ++tries) {
        copied = await this.page.evaluate('navigator.clipboard.readText()');
        if (copied)
            break;
        await new Promise((resolve) => setTimeout(resolve, 25));
    }
    return copied;
};

// Whether a box shows no text: no ink inside its frame.
Program.prototype.blank = async function (name) {
    const main = await this.window(caption);
    const [x, y, width, height] = controls[name].rect;
    const image = await this.grab({ x: main.client.x + x + 3, y: main.client.y + y + 3,
                                    width: width - 6, height: height - 6 });
    for (let j = 0; j < image.height; ++j)
        for (let i = 0; i < image.width; ++i)
            if (image.pixel(i, j).reduce((a, b) => a + b) < 3 * 128)
                return false;
    return true;
};

Program.prototype.enter = async function (text) {
    await this.press('Button1');
    await this.press('edVzdalenost');
    await this.page.type(text);
};

// --- the browser and the pages

const profile = mkdtempSync(join(tmpdir(), 'natoceni-chromium-'));
let server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launch({ userDataDir: profile });

const laptop = {
    name: 'laptop', touch: false, language: 'en-US', separator: '.',
    metrics: { width: 1366, height: 768, deviceScaleFactor: 1, mobile: false },
};
const phone = {
    name: 'phone', touch: true, language: 'cs-CZ', separator: ',',
    metrics: { width: 390, height: 844, deviceScaleFactor: 3, mobile: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) '
        + 'Chrome/130.0 Mobile Safari/537.36',
};

async function open(device) {
    const page = await browser.newPage();
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    const errors = [];
    page.on((method, params) => {
        if (method === 'Runtime.exceptionThrown')
            errors.push(params.exceptionDetails.exception?.description ?? params.exceptionDetails.text);
    });
    await page.send('Emulation.setDeviceMetricsOverride', device.metrics);
    await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    if (device.touch)
        await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    // The language the browser asks pages in is what navigator.language tells them.
    await page.send('Network.enable');
    await page.send('Network.setUserAgentOverride', {
        userAgent: device.userAgent ?? (await browser.connection.send('Browser.getVersion')).userAgent,
        acceptLanguage: device.language,
    });
    await browser.connection.send('Browser.grantPermissions', {
        origin, permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'],
    });
    const program = new Program(page, device);
    program.errors = errors;
    return program;
}

async function start(program) {
    // The phone's emulation would be given the phone's page: the window's is asked for by name.
    const face = program.device === 'phone' ? '?tvar=okno' : '';
    await program.page.send('Page.navigate', { url: `${origin}/${face}` });
    return program.window(caption, 60000);
}

async function screenshot(program, name) {
    const file = join(screens, `${program.device}-${name}.png`);
    writeFileSync(file, await program.page.screenshot());
    return file;
}

// A PNG as Chromium writes its screenshots (8 bits a channel, RGB or RGBA, not interlaced):
// { width, height, pixel(x, y) -> [r, g, b] }.
function decodePng(png) {
    let at = 8;
    let width, height, channels;
    const data = [];
    while (at < png.length) {
        const length = png.readUInt32BE(at);
        const kind = png.toString('latin1', at + 4, at + 8);
        const body = png.subarray(at + 8, at + 8 + length);
        if (kind === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            channels = { 2: 3, 6: 4 }[body[9]];
            if (body[8] !== 8 || !channels || body[12] !== 0)
                throw new Error('a screenshot in a PNG format this reader does not know');
        } else if (kind === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let i = 0; i < stride; ++i) {
            const left = i >= channels ? pixels[y * stride + i - channels] : 0;
            const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
            const upLeft = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
            const paeth = () => {
                const p = left + up - upLeft;
                const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
                return a <= b && a <= c ? left : b <= c ? up : upLeft;
            };
            const predicted = [0, left, up, (left + up) >> 1, 0][filter] ?? 0;
            pixels[y * stride + i] = (line[i] + (filter === 4 ? paeth() : predicted)) & 0xff;
        }
    }
    return {
        width, height,
        pixel: (x, y) => [...pixels.subarray(y * stride + x * channels, y * stride + x * channels + 3)],
    };
}

// The part of the page at a rectangle of CSS pixels, read in the screen's pixels, each of
// which pixel() reaches by its place in CSS pixels (x, y from 0 up to width, height).
Program.prototype.grab = async function (r) {
    const clip = { x: Math.round(r.x), y: Math.round(r.y), width: Math.round(r.width),
                   height: Math.round(r.height), scale: 1 };
    const { data } = await this.page.send('Page.captureScreenshot', { format: 'png', clip });
    const image = decodePng(Buffer.from(data, 'base64'));
    const ratio = image.width / clip.width;
    return {
        width: image.width / ratio, height: image.height / ratio, ratio,
        pixel: (x, y) => image.pixel(Math.floor(x * ratio), Math.floor(y * ratio)),
        image,
    };
};

// --- what is checked

const rows = tableRows();
const near = (a, b, what, slack = 1.5) =>
    expect(Math.abs(a - b) <= slack, `${what}: ${a.toFixed(1)}, expected ${b.toFixed(1)}`);

async function choose(program, row) {
    await program.press(`rgTyp/${row.type}`);
    await program.press(`rgKladka/${row.size}`);
    await program.press(`rgMereni/${row.mode}`);
}

async function calculate(program, row) {
    await choose(program, row);
    await program.enter(program.regional(row.measured));
    await program.press('Button2');
    return {
        maximum: await program.text('edMaxNatoceni'),
        perStandard: await program.text('edDoporuceneNatoceni'),
    };
}

async function checkStart(program) {
    const main = await start(program);
    await check(`${program.device}: the page's title is the main window's caption`, async () => {
        expectEqual(await program.page.evaluate('document.title'), caption, 'the title');
    });
    await check(`${program.device}: the main window is a window of its own size, with its `
                + 'caption and close box, centred in the page', async () => {
        expectEqual(main.title, caption, 'the caption in the title bar');
        expect(main.closeBox, 'no close box in the title bar');
        near(main.client.width, formWidth, 'the client area\'s width', 0.5);
        near(main.client.height, formHeight, 'the client area\'s height', 0.5);
        const page = await program.page.evaluate(
            '({ width: document.documentElement.clientWidth, height: document.documentElement.clientHeight })');
        near(main.client.x + main.client.width / 2, page.width / 2, 'the client area\'s centre across');
        if (main.frame.height <= page.height) {
            expect(main.frame.y >= 0 && main.frame.y + main.frame.height <= page.height,
                   `the window, ${JSON.stringify(main.frame)}, is not wholly in the page`);
        }
    });
    await screenshot(program, 'main');
    return main;
}

async function checkRows(program) {
    await check(`${program.device}: the table's ${rows.length} rows`, async () => {
        const wrong = [];
        for (const row of rows) {
            const shown = await calculate(program, row);
            const expected = { maximum: program.regional(row.maximum),
                               perStandard: program.regional(row.perStandard) };
            if (JSON.stringify(shown) !== JSON.stringify(expected))
                wrong.push(`${row.type} ${row.size} ${row.mode} ${row.measured}: `
                           + `${JSON.stringify(shown)}, expected ${JSON.stringify(expected)}`);
        }
        expect(wrong.length === 0, `${wrong.length} rows wrong:\n    ${wrong.join('\n    ')}`);
    });
    await screenshot(program, 'result');
}

// The message box's OK button: the box's only button, found by its frame's top edge, the
// highest long run of dark pixels across the box's lower half, in the screen's pixels.
async function okButton(program, box) {
    const { image, ratio } = await program.grab(box.client);
    const dark = (x, y) => image.pixel(x, y).reduce((a, b) => a + b) < 3 * 170;
    for (let y = Math.floor(image.height / 2); y < image.height; ++y) {
        let run = 0;
        for (let x = 0; x < image.width; ++x) {
            run = dark(x, y) ? run + 1 : 0;
            // The button's middle lies half a button's height below its top edge.
            if (run >= 30 * ratio)
                return { x: box.client.x + (x - run / 2) / ratio,
                         y: box.client.y + y / ratio + 12 };
        }
    }
    throw new Error('no button in the message box');
}

async function checkError(program) {
    const title = 'natoceni';
    const row = rows[0];
    const good = await calculate(program, row);
    let main = await program.window(caption);
    // The type group, its button and the logo: what the message box leaves uncovered.
    const uncovered = { x: main.client.x, y: main.client.y, width: 160, height: main.client.height };
    const before = await program.grab(uncovered);
    await program.enter('abc');
    await program.press('Button2');
    const box = await program.window(title);
    main = await program.window(caption);
    await screenshot(program, 'message');
    await check(`${program.device}: "Musí být zadáno číslo" in a box captioned "${title}" over the `
                + 'main window, which takes no input meanwhile', async () => {
        expect(main.blocked, 'the main window is not blocked');
        expect(box.closeBox, 'the box has no close box');
        near(box.frame.x + box.frame.width / 2, main.frame.x + main.frame.width / 2,
             'the box\'s centre across', 3);
        near(box.client.y + box.client.height / 2, main.client.y + main.client.height / 2,
             'the box\'s centre down', 3);
    });
    await check(`${program.device}: the main window looks as it did while the box is open`, async () => {
        const during = await program.grab(uncovered);
        let differ = 0;
        for (let y = 0; y < before.image.height; ++y)
            for (let x = 0; x < before.image.width; ++x)
                if (before.image.pixel(x, y).join() !== during.image.pixel(x, y).join())
                    ++differ;
        expect(differ === 0, `${differ} pixels of the uncovered part changed`);
    });
    await check(`${program.device}: OK closes the box; the box emptied, the results kept`, async () => {
        if (program.touch)
            await program.pressAt(await okButton(program, box));
        else
            await program.page.key({ key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' });
        await program.gone(title);
        expect(await program.blank('edVzdalenost'), 'the measured value\'s box is not empty');
        expectEqual({ maximum: await program.text('edMaxNatoceni'),
                      perStandard: await program.text('edDoporuceneNatoceni') }, good, 'the results');
    });
    if (program.touch) {
        await check(`${program.device}: Enter on a keyboard reaches the box too`, async () => {
            await program.press('Button2');
            await program.window(title);
            await program.page.key({ key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' });
            await program.gone(title);
        });
    }
}

// A paste, which the browser hands the program as an input method's text, is held to the box's
// limit: a longer text is refused whole with the message, a 10 MB one as well as one character
// too many, and the box keeps what it had; one that fits goes in.
async function checkPaste(program) {
    await check(`${program.device}: a paste longer than the box takes is refused whole with the `
                + 'message, the box as it was; one that fits goes in', async () => {
        const paste = async (text) => {
            await program.page.evaluate(`navigator.clipboard.writeText(${JSON.stringify(text)})`);
            await program.page.key({ key: 'v', code: 'KeyV', keyCode: 86, modifiers: 2 });
        };
        for (const length of [100001, 10 << 20]) {
            await program.enter('7');
            await program.page.evaluate(`navigator.clipboard.writeText('0'.repeat(${length - 2}) + '25')`);
            await program.page.key({ key: 'v', code: 'KeyV', keyCode: 86, modifiers: 2 });
            await program.window('natoceni');
            await program.page.key({ key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' });
            await program.gone('natoceni');
            expectEqual(await program.text('edVzdalenost'), '7', `the box after a paste of ${length}`);
        }
        await program.enter('7');
        await paste('25\n30');
        expectEqual(await program.text('edVzdalenost'), '725', 'the box after a paste that fits');
    });
}

// A deploy gone wrong, on a server of its own: the page says in Czech what is wrong and what to
// do, and starts the program anyway where only the program's media type is wrong.
async function checkBrokenDeploy() {
    const cases = [
        { name: 'the program\'s file missing', said: /chybou 404/,
          spoil: (file) => rmSync(file) },
        { name: 'the program\'s file cut short', said: /poškozený nebo neúplný/,
          spoil: (file) => writeFileSync(file, readFileSync(file).subarray(0, 4096)) },
        { name: 'the program sent as application/octet-stream', starts: true,
          mediaTypes: { '.wasm': 'application/octet-stream' } },
    ];
    for (const { name, said, spoil, starts, mediaTypes } of cases) {
        await check(`laptop: ${name}: ${starts ? 'the program starts all the same'
                                               : 'the page says so in Czech'}`, async () => {
            const copy = mkdtempSync(join(tmpdir(), 'natoceni-site-'));
            cpSync(site, copy, { recursive: true });
            const wasm = readdirSync(join(copy, 'v')).map((v) => join(copy, 'v', v, 'natoceni.wasm'))[0];
            if (spoil) {
                for (const file of [`${wasm}.br`, `${wasm}.gz`])
                    rmSync(file);
                spoil(wasm);
            }
            const broken = await serve(copy, 0, '127.0.0.1', mediaTypes);
            const program = await open(laptop);
            try {
                await program.page.send('Page.navigate',
                                        { url: `http://127.0.0.1:${broken.address().port}/` });
                if (starts) {
                    await program.window(caption, 60000);
                } else {
                    const text = await program.page.until(
                        `(() => { const t = document.getElementById('status')?.textContent ?? '';
                                  return ${said}.test(t) && t; })()`, 30000, 'the page to say so');
                    expect(!/[A-Za-z]+Error/.test(text), `the page shows a raw error: ${text}`);
                }
            } finally {
                await browser.connection.send('Target.closeTarget', { targetId: program.page.targetId });
                broken.closeAllConnections();
                broken.close();
                rmSync(copy, { recursive: true, force: true });
            }
        });
    }
}

async function checkPicture(program, button, title) {
    const mainBefore = await program.window(caption);
    // The form's own colour, where the main window shows nothing but it.
    const ground = (await program.grab({ x: mainBefore.client.x + 2, y: mainBefore.client.y + 2,
                                         width: 2, height: 2 })).pixel(0, 0).join();
    await program.press(button);
    const picture = await program.window(title);
    const main = await program.window(caption);
    await screenshot(program, 'picture');
    await check(`${program.device}: "${title}" opens over the main window, whole or scrolled `
                + 'within the page', async () => {
        const page = await program.page.evaluate('document.documentElement.clientWidth');
        const { width, height } = pictureSizes[title];
        expect(main.blocked, 'the main window is not blocked');
        if (picture.frame.width < page) {
            near(picture.client.width, width, 'the client area\'s width', 0.5);
            near(picture.client.height, height, 'the client area\'s height', 0.5);
            near(picture.frame.x, Math.max(0, main.frame.x + (main.frame.width - picture.frame.width) / 2),
                 'the window\'s left edge', 2);
        } else {
            // As on a small screen: the window fits the page across and scrolls its picture.
            // Qt's frame is a few pixels of border, which it may leave off the page's edge.
            expect(picture.client.x >= -0.5 && picture.client.x + picture.client.width <= page + 0.5,
                   `the window, ${JSON.stringify(picture.client)}, is wider than the page, ${page}`);
            expect(picture.client.width < width, 'the window is no narrower than its picture');
            expect(picture.closeBox && picture.closeBox.x + picture.closeBox.width <= page,
                   'the close box is off the page');
        }
    });
    await check(`${program.device}: the picture keeps its size in the page's pixels`, async () => {
        const image = await program.grab(picture.client);
        let bare = 0;
        let all = 0;
        for (let y = 0; y < image.height; y += 2)
            for (let x = 0; x < image.width; x += 2, ++all)
                if (image.pixel(x, y).join() === ground)
                    ++bare;
        expect(bare / all < 0.05, `${(100 * bare / all).toFixed(0)} % of the window shows `
                                  + 'the bare form around a shrunken picture');
    });
    await check(`${program.device}: the close box closes "${title}"`, async () => {
        await program.pressAt(centre(picture.closeBox));
        await program.gone(title);
        const after = await program.window(caption);
        expect(!after.blocked, 'the main window is still blocked');
    });
}

const keys = {
    Tab: { key: 'Tab', code: 'Tab', keyCode: 9 },
    'Shift+Tab': { key: 'Tab', code: 'Tab', keyCode: 9, modifiers: 8 },
    Enter: { key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' },
    Esc: { key: 'Escape', code: 'Escape', keyCode: 27 },
    Space: { key: ' ', code: 'Space', keyCode: 32, text: ' ' },
};
async function pressKeys(program, ...names) {
    for (const name of names)
        await program.page.key(keys[name]);
}

// Where the focus is among the program's windows, and where in the page.
const windowsFocus = `document.querySelector('#qt-shadow-container').shadowRoot.activeElement`;
const pageFocus = `document.activeElement`;

// The element focused as `where` finds it, as the accessibility tree gives it to a screen
// reader; the program as a whole where the keyboard is with Qt's windows or its field for
// typed text.
async function focusAnnounced(program, where) {
    const inProgram = await program.page.evaluate(`(() => {
        const focused = ${where};
        return focused === document.querySelector('#qt-shadow-container')
            || (focused instanceof HTMLInputElement && focused.parentElement === document.body);
    })()`);
    if (inProgram)
        return 'the program';
    const { result } = await program.page.send('Runtime.evaluate', { expression: where });
    if (!result.objectId || result.subtype === 'null')
        return 'nothing focused';
    const { nodes } = await program.page.send('Accessibility.getPartialAXTree',
                                               { objectId: result.objectId, fetchRelatives: false });
    return `${nodes[0].name?.value} (${nodes[0].role?.value})`;
}

// The keyboard's way through a picture window, which a page's Alt+F4 does not close: opened
// from its button by Space, it takes neither Enter nor Esc; Tab goes to its close box, which a
// screen reader announces as the button "Zavřít", Tab again back to the picture, and Enter or
// Space on the close box closes it. The main window then takes the keys again, as it was.
async function checkPictureByKeyboard(program) {
    const title = 'Od boku kladky';
    const press = (...names) => pressKeys(program, ...names);
    const stillOpen = async (after) => {
        await new Promise((resolve) => setTimeout(resolve, 300));
        expect((await program.windows()).some((w) => w.title === title), `${after} closed "${title}"`);
    };
    const announced = () => focusAnnounced(program, windowsFocus);
    const mainClient = async () => program.grab((await program.window(caption)).client);

    // The measuring mode chosen by a click; "Způsob měření", last in the tab order, is then eight
    // Tab stops on: the measured value, "Zadej znovu", "VYPOČTI", the two results, "Konec" and
    // "Zobrazení typu" lie between.
    await program.press(`rgMereni/${title}`);
    await press(...Array(8).fill('Tab'));
    await new Promise((resolve) => setTimeout(resolve, 300));
    const before = await mainClient();
    await check(`${program.device}: Space on "Způsob měření" opens "${title}", which takes neither `
                + 'Enter nor Esc', async () => {
        await press('Space');
        await program.window(title);
        await press('Enter');
        await stillOpen('Enter');
        await press('Esc');
        await stillOpen('Esc');
    });
    await check(`${program.device}: Tab reaches the close box of "${title}", announced as the `
                + 'button "Zavřít"; Enter on it closes the window', async () => {
        await press('Tab');
        expectEqual(await announced(), 'Zavřít (button)', 'the focus');
        await press('Enter');
        await program.gone(title);
    });
    await check(`${program.device}: the main window takes the keys again, as it was`, async () => {
        const main = await program.window(caption);
        expect(!main.blocked, 'the main window is still blocked');
        const after = await mainClient();
        let differ = 0;
        for (let y = 0; y < before.image.height; ++y)
            for (let x = 0; x < before.image.width; ++x)
                if (before.image.pixel(x, y).join() !== after.image.pixel(x, y).join())
                    ++differ;
        expect(differ === 0, `${differ} pixels of the main window changed`);
        await press('Space');
        await program.window(title);
    });
    await check(`${program.device}: Tab on the close box goes back to the picture, Shift+Tab `
                + 'to the close box again, and Space on it closes the window', async () => {
        await press('Tab', 'Tab');
        expect(!/Zavřít/.test(await announced()), 'the close box kept the focus');
        await press('Enter');
        await stillOpen('Enter on the picture');
        await press('Shift+Tab');
        expectEqual(await announced(), 'Zavřít (button)', 'the focus');
        await press('Space');
        await program.gone(title);
    });
    // Where the keyboard failed, the mouse closes the window for the checks that follow.
    const left = (await program.windows()).find((w) => w.title === title);
    if (left) {
        await program.pressAt(centre(left.closeBox));
        await program.gone(title);
    }
}

// The keyboard is not shut in the program: Tab goes through the main window's controls in their
// order and from the last of them on to the page's next element, the link "Verze pro telefon";
// Shift+Tab from there comes back to that last control, and from the window's first control
// leaves the program for the page's start. With every group chosen, each group is a Tab stop and
// "Způsob měření" the last.
async function checkTabOut(program) {
    const mode = 'Od boku kladky';
    await choose(program, { type: 'Typ A', size: '2x55', mode });
    const where = () => focusAnnounced(program, pageFocus);
    const link = 'Verze pro telefon (link)';
    const afterAgain = ['VYPOČTI', 'the calculated result', 'the result per standard', 'Konec',
                        'Zobrazení typu', 'Způsob měření'];
    await program.press('Button1');
    await check(`${program.device}: Tab from "Zadej znovu" goes through ${afterAgain.join(', ')} `
                + 'and on out of the program to the page\'s link "Verze pro telefon"', async () => {
        for (const control of afterAgain) {
            await pressKeys(program, 'Tab');
            expectEqual(await where(), 'the program', `the focus on the way to ${control}`);
        }
        await pressKeys(program, 'Tab');
        expectEqual(await where(), link, 'the focus after the last control');
    });
    await check(`${program.device}: Shift+Tab from the link comes back to the window's last `
                + 'control, "Způsob měření", which Space then presses', async () => {
        await pressKeys(program, 'Shift+Tab');
        expectEqual(await where(), 'the program', 'the focus');
        await pressKeys(program, 'Space');
        const picture = await program.window(mode);
        await program.pressAt(centre(picture.closeBox));
        await program.gone(mode);
    });
    await check(`${program.device}: Shift+Tab from the window's first control leaves the program`,
                async () => {
        // Back from "Zadej znovu": the measured value's box, then the three groups.
        await program.press('Button1');
        await pressKeys(program, 'Shift+Tab', 'Shift+Tab', 'Shift+Tab', 'Shift+Tab');
        expectEqual(await where(), 'the program', 'the focus on the type\'s group');
        await pressKeys(program, 'Shift+Tab');
        expect(await where() !== 'the program', 'the program kept the focus');
    });
}

async function checkEnd(program, how) {
    await check(`${program.device}: ${how} ends the program; the page says so and offers a new start`,
                async () => {
        if (how === 'Konec') {
            await program.press('Button4');
        } else {
            const main = await program.window(caption);
            await program.pressAt(centre(main.closeBox));
        }
        const text = await program.page.until(`document.querySelector('#ended')?.textContent`);
        expect(text.includes('ukončen') && text.includes(caption), `the page says "${text}"`);
        await screenshot(program, 'ended');
        const link = await program.page.evaluate(`(() => {
            const r = document.querySelector('#ended a').getBoundingClientRect();
            return { x: r.x, y: r.y, width: r.width, height: r.height };
        })()`);
        await program.pressAt(centre(link));
        await program.window(caption, 60000);
    });
}

async function checkKeypad(program) {
    const zoom = () => program.page.evaluate('[visualViewport.scale, document.documentElement.scrollWidth]');
    const before = await zoom();
    await check(`${program.device}: the keypad's decimal key types "${program.separator}"`, async () => {
        await choose(program, rows[0]);
        await program.enter('25');
        await program.page.key({ key: '.', code: 'NumpadDecimal', keyCode: 110, text: '.', keypad: true });
        await program.page.type('5');
        expectEqual(await program.text('edVzdalenost'), `25${program.separator}5`, 'the measured value');
    });
    await check(`${program.device}: the page keeps its zoom while a box has the focus`, async () => {
        expectEqual(await zoom(), before, 'the page\'s scale and width');
    });
}

async function checkSwipe(program) {
    await check(`${program.device}: a swipe over the program leaves the page where it was`, async () => {
        const before = await program.window(caption);
        const from = { x: before.client.x + 600, y: before.client.y + 580 };
        await program.page.swipe(from, { x: from.x, y: from.y - 300 });
        const after = await program.window(caption);
        expectEqual(after.frame, before.frame, 'the main window\'s place');
        expectEqual(await program.page.evaluate('[scrollX, scrollY]'), [0, 0], 'the page\'s scroll');
    });
}

async function checkOffline(program) {
    await check(`${program.device}: with the server gone, a reload starts the program from the `
                + 'service worker\'s copy', async () => {
        await program.page.until('navigator.serviceWorker.controller !== null', 30000,
                                 'the service worker to take the page');
        await program.page.until(`caches.keys().then(names => Promise.all(names.map(name =>
                caches.open(name).then(cache => cache.keys()))))
            .then(kept => kept.flat().some(request => request.url.endsWith('/natoceni.wasm')))`,
                                 30000, 'the service worker to keep the program');
        server.closeAllConnections();
        await new Promise((resolve) => server.close(resolve));
        const gone = await fetch(`${origin}/`).then(() => false, () => true);
        expect(gone, 'the server still answers');
        await program.page.send('Page.reload', { ignoreCache: false });
        await program.window(caption, 30000);
        server = await serve(site, Number(new URL(origin).port));
    });
}

// --- the run

try {
    const onLaptop = await open(laptop);
    await checkStart(onLaptop);
    await checkRows(onLaptop);
    await checkError(onLaptop);
    await checkPaste(onLaptop);
    await checkPicture(onLaptop, 'Button3', 'Typ A');
    await checkPictureByKeyboard(onLaptop);
    await checkTabOut(onLaptop);
    await checkEnd(onLaptop, 'Konec');
    await checkEnd(onLaptop, 'the close box');
    // Loaded twice by now: the service worker has the page.
    await checkOffline(onLaptop);
    await checkBrokenDeploy();
    for (const error of onLaptop.errors)
        console.log(`laptop: the page reported: ${error}`);

    const onPhone = await open(phone);
    await checkStart(onPhone);
    await checkKeypad(onPhone);
    await checkRows(onPhone);
    await checkError(onPhone);
    await checkPicture(onPhone, 'Button3', 'Typ A');
    await checkSwipe(onPhone);
    await checkEnd(onPhone, 'Konec');
    await screenshot(onPhone, 'restarted');
    for (const error of onPhone.errors)
        console.log(`phone: the page reported: ${error}`);
} catch (error) {
    ++failed;
    console.log(`FAIL!  the check could not go on: ${error.stack}`);
} finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
}
console.log(`screenshots: ${screens}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
