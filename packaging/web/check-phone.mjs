// The phone's page (telefon.html) as a fitter meets it on a phone, in Chromium, Firefox and
// WebKit (browsers.mjs), held upright and turned on its side, in Czech, the site served by
// serve.mjs:
//   node packaging/web/check-phone.mjs SITE_DIR SCREENS_DIR [ENGINE...]
// The face the site's address opens, every row of the calculation's table
// (tests/calculation.json), the guided enabling, the messages, pasting, the pictures, the sizes
// of text and controls, the keyboard's way through, and, where the engine has service workers,
// the page offline and the notice of a new version. Controls are found by their role and
// accessible name and used by taps, keys and the clipboard. Screenshots go to
// SCREENS_DIR/ENGINE-*.png.
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { engines, launch } from './browsers.mjs';
import { expect, expectEqual } from './expect.mjs';
import { newVersion } from './new-version.mjs';
import { serve } from './serve.mjs';

const root = new URL('../..', import.meta.url).pathname;
const [site, screens, ...chosen] = process.argv.slice(2);
if (!site || !screens) {
    console.error('usage: node packaging/web/check-phone.mjs SITE_DIR SCREENS_DIR '
                  + `[${engines.join('|')}...]`);
    process.exit(2);
}
mkdirSync(screens, { recursive: true });

const language = 'cs-CZ';
const orientations = [
    { name: 'portrait', width: 390, height: 844 },
    { name: 'landscape', width: 844, height: 390 },
];

// --- what the page should do

// The rows of the calculation's table, one for each measuring mode a row gives a distance in,
// written as the Czech user types and reads them: with a comma.
function tableRows() {
    const file = join(root, 'tests/calculation.json');
    const comma = (text) => text.replace('.', ',');
    const rows = JSON.parse(readFileSync(file, 'utf8')).rows.flatMap((row) =>
        Object.entries(row.measured ?? {}).map(([mode, measured]) => ({
            type: row.type, size: row.size, mode, measured: comma(measured),
            results: { maximum: comma(row.maximum), perStandard: comma(row.perStandard) },
        })));
    if (rows.length === 0)
        throw new Error(`${file} has no rows`);
    return rows;
}
const rows = tableRows();

const radios = (...names) => names.map((name) => ['radio', name]);
const types = ['Typ A', 'Typ B'];
const sizes = ['2x55', '3x55', '3x65', '4x65', '5x65'];
const modes = ['Od osy vodítek', 'Od boku kladky'];
const measuredBox = ['textbox', 'Naměřená hodnota'];
const maximumBox = ['status', 'Vypočtené maximální natočení [°]'];
const perStandardBox = ['status', 'Maximální natočení dle normy [°]'];
const typePicture = ['button', 'Zobrazení typu'];
const modePicture = ['button', 'Způsob měření'];
const again = ['button', 'Zadej znovu'];
const calculateButton = ['button', 'VYPOČTI'];
const toWindow = ['link', 'Okno programu (pro počítač)'];
const controls = [...radios(...types), typePicture, ...radios(...sizes), ...radios(...modes),
                  modePicture, measuredBox, again, calculateButton, toWindow];
const label = ([role, name]) => `${role} "${name}"`;

// The box takes this many characters at most, as its message tells.
const boxLimit = 100000;

// --- the report

let passed = 0;
let failed = 0;
let skipped = 0;
class Skip extends Error {}

async function check(name, body) {
    try {
        const note = await body();
        ++passed;
        console.log(`PASS   ${name}${note ? ` (${note})` : ''}`);
        return true;
    } catch (error) {
        if (error instanceof Skip) {
            ++skipped;
            console.log(`SKIP   ${name}: ${error.message}`);
        } else {
            ++failed;
            // The first line: the drivers' messages go on with their own stacks.
            console.log(`FAIL!  ${name}: ${error.message.split('\n')[0]}`);
        }
        return false;
    }
}

// --- the site

let server = await serve(site);
const port = server.address().port;
const origin = `http://127.0.0.1:${port}`;

async function replaceServer(dir) {
    if (server) {
        server.closeAllConnections();
        await new Promise((resolve) => server.close(resolve));
        server = null;
    }
    if (dir)
        server = await serve(dir, port);
}

// --- a user at the page

const q = JSON.stringify;
const call = (helper, [role, name], ...more) =>
    `__natoceni.${helper}(${[role, name, ...more].map((argument) => q(argument)).join(', ')})`;
const tap = async (page, control) => page.tapAt(await page.run(call('point', control)));
const text = (page, control) => page.run(call('text', control));
const checked = (page, control) => page.run(call('checked', control));
const shownCount = ([role, name]) => `__natoceni.all(${q(role)}, ${q(name)}).length`;
const headings = `__natoceni.names('heading')`;
const usableForm = `performance.getEntriesByName('natoceni-usable').length > 0`;
// The window's page once its program has started and its service worker has the site, as
// when a user has worked in it: WebKitGTK may leave a worker installing for good when the page
// that registered it is left at once.
const windowPageSettled = `!document.body.innerText.includes('Načítá se program')
    && (!('serviceWorker' in navigator) || navigator.serviceWorker.getRegistration()
        .then((registration) => registration?.active?.state === 'activated'))`;
const results = async (page) => ({ maximum: await text(page, maximumBox),
                                   perStandard: await text(page, perStandardBox) });
const shot = (page, prefix, what) =>
    page.screenshot(join(screens, `${prefix.replace(' ', '-')}-${what}.png`));

// The focus moves where a page task puts it: a closing message's, or a picture's once shown.
async function expectFocus(page, control, what) {
    try {
        await page.until(`__natoceni.focused() === ${q(label(control))}`, 'focus', 5000);
    } catch {
        expectEqual(await page.run('__natoceni.focused()'), label(control), what);
    }
}

async function load(page) {
    await page.goto(`${origin}/telefon.html`);
    await page.until(usableForm, 'usable form');
}

async function choose(page, row) {
    for (const control of radios(row.type, row.size, row.mode))
        await tap(page, control);
}

async function enter(page, value) {
    await tap(page, again);
    await tap(page, measuredBox);
    await page.type(value);
}

async function calculate(page, row, how = 'VYPOČTI') {
    await choose(page, row);
    await enter(page, row.measured);
    if (how === 'Enter')
        await page.key('Enter');
    else
        await tap(page, calculateButton);
    return results(page);
}

const messages = (page) => page.run(`__natoceni.names('alertdialog')`);
async function message(page) {
    await page.until(`__natoceni.all('alertdialog').length === 1`, 'message');
    return (await messages(page))[0];
}
async function closeMessage(page) {
    await tap(page, ['button', 'OK']);
    await page.until(`__natoceni.all('alertdialog').length === 0`, 'closed message');
}

// Text of at least 16 CSS px and controls of at least 48 x 48 in what the page shows now, within
// the element that WITHIN gives in the page; shown whole, nothing wider than the screen.
async function expectPhoneSized(page, within = 'document.body') {
    const small = (await page.run(`__natoceni.textSizes(${within})`)).filter(({ size }) => size < 16);
    expect(small.length === 0, `text under 16 px: ${q(small)}`);
    const tiny = (await page.run(`__natoceni.targets(${within})`))
        .filter(({ width, height }) => width < 48 || height < 48);
    expect(tiny.length === 0, `controls under 48 x 48 px: ${q(tiny)}`);
    if (within !== 'document.body')
        return;
    const [scrollWidth, clientWidth] = await page.run(
        '[document.documentElement.scrollWidth, document.documentElement.clientWidth]');
    expect(scrollWidth <= clientWidth,
           `the page is ${scrollWidth} px wide on a ${clientWidth} px screen`);
}

// --- what is checked

// On a page of no width of its own, which the site's pages cannot widen.
async function checkDevice(page, orientation) {
    await page.goto('data:text/html,<meta name="viewport" content="width=device-width">');
    expectEqual(await page.run('[innerWidth, innerHeight, navigator.language]'),
                [orientation.width, orientation.height, language],
                'the screen and language the page sees');
}

async function checkFace(page, orientation, prefix) {
    if (orientation.name === 'portrait') {
        await check(`${prefix}: the site's address on a narrow screen opens the phone's page; its `
                    + 'link leads to the window\'s page, which a new visit keeps, and ?tvar=telefon '
                    + 'brings the phone\'s page back', async () => {
            await page.goto(`${origin}/`);
            await page.until(`location.pathname === '/telefon.html'`, 'phone\'s page at the address');
            await page.until(usableForm, 'usable form');
            await tap(page, toWindow);
            await page.until(`location.pathname === '/' && ${shownCount(['link', 'Verze pro telefon'])}`,
                             'window\'s page with its link to the phone\'s');
            if (page.engine === 'chromium') {
                await page.until(windowPageSettled, 'window\'s program started', 60000);
                await page.screenshot(join(screens, `${page.engine}-window-page.png`));
            }
            await page.goto(`${origin}/`);
            await page.until(windowPageSettled, 'window\'s program started', 60000);
            expectEqual(await page.run('location.pathname'), '/', 'a new visit to the site\'s address');
            await page.goto(`${origin}/?tvar=telefon`);
            await page.until(`location.pathname === '/telefon.html'`, 'phone\'s page');
            await page.goto(`${origin}/`);
            await page.until(`location.pathname === '/telefon.html'`, 'phone\'s page remembered');
        });
    } else if (page.touchOnly) {
        await check(`${prefix}: the site's address on a wide screen by touch alone opens the phone's `
                    + 'page', async () => {
            await page.goto(`${origin}/`);
            await page.until(`location.pathname === '/telefon.html'`, 'phone\'s page');
        });
    } else {
        await check(`${prefix}: the site's address on a wide screen with a mouse stays on the `
                    + 'window\'s page', async () => {
            await page.goto(`${origin}/`);
            await page.until(windowPageSettled, 'window\'s program started', 60000);
            expectEqual(await page.run('location.pathname'), '/', 'the page');
        });
    }
}

async function checkGuided(page, prefix) {
    const steps = [
        { after: 'the page has loaded', choose: null, adds: [...radios(...types), again, toWindow] },
        { after: 'a type', choose: 'Typ A', adds: [typePicture, ...radios(...sizes)] },
        { after: 'a size', choose: '2x55', adds: radios(...modes) },
        { after: 'a mode', choose: 'Od boku kladky', adds: [measuredBox, modePicture, calculateButton] },
    ];
    const usable = async () => {
        const found = [];
        for (const control of controls)
            if (await page.run(call('usable', control)))
                found.push(label(control));
        return found;
    };
    await check(`${prefix}: each choice makes the next usable, and a greyed-out one takes no tap`,
                async () => {
        await load(page);
        await shot(page, prefix, 'loaded');
        const greyed = ['radio', sizes[1]];
        await tap(page, greyed);
        expect(!(await checked(page, greyed)), `a tap chose the greyed-out ${label(greyed)}`);
        let expected = [];
        for (const step of steps) {
            if (step.choose)
                await tap(page, ['radio', step.choose]);
            expected = [...expected, ...step.adds.map(label)];
            const inOrder = controls.map(label).filter((name) => expected.includes(name));
            expectEqual(await usable(), inOrder, `usable after ${step.after}`);
        }
    });
    await check(`${prefix}: "Zadej znovu" empties the measured value and keeps the choices and `
                + 'results', async () => {
        await load(page);
        const row = rows[0];
        const before = await calculate(page, row);
        await tap(page, again);
        expectEqual(await text(page, measuredBox), '', 'the measured value');
        await expectFocus(page, measuredBox, 'the focus');
        expectEqual(await results(page), before, 'the results');
        for (const control of radios(row.type, row.size, row.mode))
            expect(await checked(page, control), `${label(control)} is no longer chosen`);
    });
}

async function checkRows(page, prefix) {
    await check(`${prefix}: every row of the calculation's table, typed with a comma, shows its `
                + 'results', async () => {
        await load(page);
        const wrong = [];
        for (const row of rows) {
            const name = `${row.type} ${row.size} ${row.mode} ${row.measured}`;
            const shown = await calculate(page, row).catch((error) => {
                throw new Error(`${name}: ${error.message}`);
            });
            if (JSON.stringify(shown) !== JSON.stringify(row.results))
                wrong.push(`${name}: ${q(shown)}, expected ${q(row.results)}`);
        }
        expect(wrong.length === 0, wrong.join('; '));
        await shot(page, prefix, 'result');
        return `${rows.length} rows`;
    });
    await check(`${prefix}: Enter in the measured value calculates, as a phone's Go key does`,
                async () => {
        await load(page);
        expectEqual(await calculate(page, rows[1], 'Enter'), rows[1].results, 'the results');
    });
}

async function checkMessage(page, prefix) {
    await check(`${prefix}: "abc" is answered by a message; OK closes it, the value is emptied and `
                + 'the results kept', async () => {
        await load(page);
        const before = await calculate(page, rows[0]);
        await enter(page, 'abc');
        await tap(page, calculateButton);
        expectEqual(await message(page), 'Musí být zadáno číslo', 'the message');
        await shot(page, prefix, 'message');
        await expectPhoneSized(page, `__natoceni.all('alertdialog')[0]`);
        await closeMessage(page);
        expectEqual(await text(page, measuredBox), '', 'the measured value');
        await expectFocus(page, measuredBox, 'the focus');
        expectEqual(await results(page), before, 'the results');
    });
}

async function checkPaste(page, prefix) {
    const tooLong = 'Vkládaný text je příliš dlouhý (víc než 100 000 znaků), hodnota zůstala '
        + 'beze změny';
    const pastes = [
        { what: 'a two-line paste brings its first line', pasted: '3,5\n7', after: '123,5' },
        { what: 'a first line that fills the box to its limit goes in whole',
          pasted: `${'9'.repeat(boxLimit - 2)}\n${'9'.repeat(10)}`,
          after: `12${'9'.repeat(boxLimit - 2)}` },
        { what: 'a first line one past the limit is refused whole with a message',
          pasted: '9'.repeat(boxLimit - 1), after: '12', message: tooLong },
    ];
    const shown = (value) => (value.length > 20 ? `${value.length} characters` : q(value));
    await load(page);
    await choose(page, rows[0]);
    for (const { what, pasted, after, message: expected } of pastes) {
        await check(`${prefix}: ${what}`, async () => {
            await enter(page, '12');
            await page.paste(pasted);
            if (expected) {
                // Czech groups digits with a no-break space.
                expectEqual((await message(page)).replace(/\s/g, ' '), expected, 'the message');
                await closeMessage(page);
            } else {
                expectEqual(await messages(page), [], 'messages shown');
            }
            const value = await text(page, measuredBox);
            expect(value === after, `the measured value is ${shown(value)}, expected ${shown(after)}`);
        });
    }
}

async function checkPictures(page, prefix) {
    const pictures = [
        { button: typePicture, choices: ['Typ B'], heading: 'Typ B', shot: 'picture-type' },
        { button: modePicture, choices: ['Typ A', '2x55', 'Od osy vodítek'], heading: 'Od osy vodítek',
          shot: 'picture-mode' },
    ];
    const picture = `(() => {
        const images = __natoceni.all('img');
        return images.length === 1 && images[0].complete && images[0].naturalWidth > 0
            && { ...__natoceni.box(images[0]), screen: document.documentElement.clientWidth };
    })()`;
    for (const { button, choices, heading, shot: name } of pictures) {
        await check(`${prefix}: "${button[1]}" shows the picture "${heading}" fitted to the screen; `
                    + '"Zpět" and the browser\'s back both return', async () => {
            await load(page);
            for (const control of radios(...choices))
                await tap(page, control);
            const open = async () => {
                await tap(page, button);
                await page.until(`${headings}.includes(${q(heading)})`, `heading "${heading}"`);
                return page.until(picture, 'loaded picture');
            };
            const returned = async (how) => {
                await page.until(`${shownCount(calculateButton)} === 1
                                  && !${headings}.includes(${q(heading)})`, `form after ${how}`);
                await expectFocus(page, button, `the focus after ${how}`);
            };
            const image = await open();
            expect(image.x >= 0 && image.x + image.width <= image.screen + 0.5,
                   `the picture spans ${image.x} to ${image.x + image.width} px on a ${image.screen} px `
                   + 'screen');
            expectEqual(await page.run(shownCount(calculateButton)), 0, 'the form under the picture');
            await shot(page, prefix, name);
            await expectPhoneSized(page);
            await tap(page, ['button', 'Zpět']);
            await returned('"Zpět"');
            await open();
            await page.back();
            await returned('the browser\'s back');
            for (const control of radios(...choices))
                expect(await checked(page, control), `${label(control)} is no longer chosen`);
        });
    }
}

async function checkSizes(page, prefix) {
    await check(`${prefix}: text of 16 px or more, the results larger than their labels, every `
                + 'control 48 x 48 px or more, nothing wider than the screen, the number keypad\'s box',
                async () => {
        await load(page);
        await calculate(page, rows[0]);
        await expectPhoneSized(page);
        const textSizes = await page.run('__natoceni.textSizes()');
        for (const box of [maximumBox, perStandardBox]) {
            const result = await page.run(call('fontSize', box));
            const labelSize = textSizes.find(({ text: shown }) => shown === box[1])?.size;
            expect(result > labelSize,
                   `"${box[1]}": the result at ${result} px, its label at ${labelSize} px`);
        }
        expectEqual([await page.run(call('attribute', measuredBox, 'type')),
                     await page.run(call('attribute', measuredBox, 'inputmode'))], ['text', 'decimal'],
                    'the measured value\'s type and inputmode');
    });
}

async function checkKeyboard(page, prefix) {
    // The window's order, the groups down to VYPOČTI, with each picture's button after the
    // group it shows, where the page lays it; the link to the window's face last.
    const path = [
        { keys: ['Tab'], focused: ['radio', 'Typ A'] },
        { keys: ['ArrowDown'], focused: ['radio', 'Typ B'], chosen: 'Typ B' },
        { keys: ['Tab'], focused: typePicture },
        { keys: ['Tab'], focused: ['radio', '2x55'] },
        { keys: ['ArrowDown'], focused: ['radio', '3x55'], chosen: '3x55' },
        { keys: ['Tab'], focused: ['radio', 'Od osy vodítek'] },
        { keys: ['ArrowDown'], focused: ['radio', 'Od boku kladky'], chosen: 'Od boku kladky' },
        { keys: ['Tab'], focused: modePicture },
        { keys: ['Tab'], focused: measuredBox },
        { type: '25', value: '25' },
        { keys: ['Tab'], focused: again },
        { keys: ['Tab'], focused: calculateButton },
        { keys: ['Enter'], results: { maximum: '11,05', perStandard: '2,09' } },
        { keys: ['Tab'], focused: toWindow },
        { keys: ['Tab', 'Tab'], shift: true, focused: again },
        { keys: [' '], focused: measuredBox, value: '' },
        { type: 'abc' },
        { keys: ['Enter'], focused: ['button', 'OK'], message: 'Musí být zadáno číslo' },
        { keys: ['Escape'], focused: measuredBox, message: undefined },
        { keys: ['Tab'], shift: true, focused: modePicture },
        { keys: ['Enter'], focused: ['button', 'Zpět'], heading: 'Od boku kladky' },
        { keys: [' '], focused: modePicture },
    ];
    await check(`${prefix}: with a keyboard, Tab reaches each group and control in the window's `
                + 'order, arrows choose, Space and Enter press, Esc closes the message', async () => {
        await load(page);
        for (const [i, step] of path.entries()) {
            const at = `step ${i + 1} (${step.keys?.join('+') ?? `typing "${step.type}"`})`;
            for (const key of step.keys ?? [])
                await page.key(key, { shift: step.shift });
            if (step.type)
                await page.type(step.type);
            await page.settle();
            if (step.heading)
                await page.until(`${headings}.includes(${q(step.heading)})`, `${at}: the picture`);
            if (step.focused)
                await expectFocus(page, step.focused, `${at}: the focus`);
            if (step.chosen)
                expect(await checked(page, ['radio', step.chosen]),
                       `${at}: ${step.chosen} is not chosen`);
            if ('value' in step)
                expectEqual(await text(page, measuredBox), step.value, `${at}: the measured value`);
            if (step.results)
                expectEqual(await results(page), step.results, `${at}: the results`);
            if ('message' in step)
                expectEqual((await messages(page))[0], step.message, `${at}: the message`);
        }
    });
}

const notice = `__natoceni.all('status')
    .find((status) => status.innerText.startsWith('Je připravena nová verze programu.'))`;
const loadNew = ['button', 'Načíst novou verzi'];
const workerKept = `navigator.serviceWorker.controller !== null && caches.keys()
    .then((names) => Promise.all(names.map((name) => caches.open(name).then((cache) => cache.keys()))))
    .then((kept) => kept.flat().some((request) => request.url.endsWith('/vypocet.wasm')))`;

async function withWorkers(page) {
    await load(page);
    if (!(await page.run(`'serviceWorker' in navigator`)))
        throw new Skip(`${page.engine} has no service workers on ${origin}`);
    try {
        await page.until(workerKept, 'service worker keeping the site', 60000);
    } catch (error) {
        const state = await page.run(`Promise.all([
            navigator.serviceWorker.getRegistration().then((registration) => registration && {
                installing: registration.installing?.state, waiting: registration.waiting?.state,
                active: registration.active?.state }),
            !!navigator.serviceWorker.controller,
            caches.keys().then((names) => Promise.all(names.map((name) =>
                caches.open(name).then((cache) => cache.keys()).then((kept) => [name, kept.length]))))])`);
        throw new Error(`${error.message}: registration, controller, caches: ${q(state)}`);
    }
}

async function checkOffline(page, prefix) {
    await check(`${prefix}: with the server gone, a reload brings the page from the service `
                + 'worker\'s copy and it calculates', async () => {
        await withWorkers(page);
        await replaceServer(null);
        try {
            expect(await fetch(`${origin}/`).then(() => false, () => true), 'the server still answers');
            await page.reload();
            await page.until(usableForm, 'usable form offline');
            expectEqual(await calculate(page, rows[0]), rows[0].results, 'the results offline');
        } finally {
            await replaceServer(site);
        }
    });
}

async function checkUpdate(page, prefix) {
    await check(`${prefix}: a new version on the server is offered by a notice; its button loads it`,
                async () => {
        await withWorkers(page);
        const copy = mkdtempSync(join(tmpdir(), 'natoceni-new-version-'));
        try {
            const { version } = newVersion(site, join(copy, 'site'));
            await replaceServer(join(copy, 'site'));
            await page.reload();
            await page.until(`!!${notice}`, 'notice of the new version');
            await page.until(`${shownCount(loadNew)} === 1`, 'notice\'s button');
            await shot(page, prefix, 'update');
            await expectPhoneSized(page, notice);
            await page.run('window.natoceniBeforeUpdate = true');
            await tap(page, loadNew);
            await page.until(`!window.natoceniBeforeUpdate && document.readyState === 'complete'
                              && ${usableForm}`, 'page reloaded');
            expectEqual(await page.run('caches.keys()'), [`natoceni-${version}`], 'the versions kept');
            expectEqual(await page.run(shownCount(loadNew)), 0, 'notices after the reload');
            expectEqual(await calculate(page, rows[0]), rows[0].results, 'the results');
        } finally {
            await replaceServer(site);
            rmSync(copy, { recursive: true, force: true });
        }
    });
}

// --- the run

async function runEngine(engine) {
    let browser;
    const started = await check(`${engine}: the browser starts`, async () => {
        browser = await launch(engine, { language });
        return browser.version;
    });
    if (!started)
        return;
    try {
        for (const orientation of orientations) {
            const prefix = `${engine} ${orientation.name}`;
            let page;
            const opened = await check(`${prefix}: the page sees a ${orientation.width} x `
                                       + `${orientation.height} screen in ${language}`, async () => {
                page = await browser.open({ ...orientation, origin });
                await checkDevice(page, orientation);
            });
            if (!opened) {
                await page?.close();
                continue;
            }
            try {
                await checkFace(page, orientation, prefix);
                await checkGuided(page, prefix);
                await checkRows(page, prefix);
                await checkMessage(page, prefix);
                await checkPictures(page, prefix);
                await checkSizes(page, prefix);
                if (orientation.name === 'portrait') {
                    await checkPaste(page, prefix);
                    await checkKeyboard(page, prefix);
                    await checkOffline(page, prefix);
                }
                await checkUpdate(page, prefix);
            } finally {
                await page.close();
            }
        }
    } catch (error) {
        ++failed;
        console.log(`FAIL!  ${engine}: the check could not go on: ${error.stack}`);
    } finally {
        await browser.close();
    }
}

const start = Date.now();
try {
    for (const engine of chosen.length ? chosen : engines)
        await runEngine(engine);
} finally {
    await replaceServer(null);
}
console.log(`screenshots: ${screens}; ${((Date.now() - start) / 1000).toFixed(0)} s`);
console.log(`${passed} passed, ${failed} failed${skipped ? `, ${skipped} skipped` : ''}`);
process.exit(failed ? 1 : 0);
