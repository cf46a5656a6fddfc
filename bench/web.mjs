// The browser build's size and speed beside its floor, an empty Qt Widgets window built with
// the same Qt and link flags, and the phone's page beside both (packaging/web/build makes the
// sites):
//   node bench/web.mjs [BUILD_DIR] [ROUNDS]        BUILD_DIR defaults to build-web/
// Each site is served on 127.0.0.1 with its precompressed files and loaded in headless Chromium
// under its emulation of a phone: 390 × 844 CSS pixels at 3 device pixels each, touch,
// 10 Mbit/s each way with 50 ms round trips, the CPU slowed 4 ×. Timed is the first painted
// frame: the first frame after the program's first flush of a window to its canvas, counted
// from the start of navigation. Cold: a new browser profile each round, nothing cached. Offline:
// the same page reloaded with the network cut, once its service worker keeps the files. The
// phone's page is timed from the navigation to the site's address until its form is usable
// (its mark "natoceni-usable"), with the bytes that came over the network until then.
// Prints a table of medians (and each round) with the targets beside them; it fails only when
// it cannot measure, never on a time.
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from '../packaging/web/devtools.mjs';
import { serve } from '../packaging/web/serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const build = resolve(process.argv[2] ?? join(root, 'build-web'));
const rounds = Number(process.argv[3] ?? 3);
// A site's files lie in v/VERSION/.
const versioned = (dir, file) => {
    const versions = existsSync(join(dir, 'v')) ? readdirSync(join(dir, 'v')) : [];
    return join(dir, 'v', versions[0] ?? 'none', file);
};
const sites = {
    program: { dir: join(build, 'site'), wasm: 'natoceni.wasm' },
    empty: { dir: join(build, 'bench-empty-site'), wasm: 'bench_empty.wasm' },
};
for (const { dir, wasm } of Object.values(sites)) {
    if (!existsSync(versioned(dir, wasm)))
        throw new Error(`${versioned(dir, wasm)} is missing: run packaging/web/build ${build} first`);
}

// Qt flushes a window by putting its image into the window's canvas: the frame after the first
// such put is the first one the user sees.
const firstFrameProbe = `
    window.__firstFrame = new Promise(resolve => {
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (...args) {
            CanvasRenderingContext2D.prototype.putImageData = put;
            requestAnimationFrame(() => resolve(performance.now()));
            return put.apply(this, args);
        };
    });`;

async function phonePage(browser) {
    const page = await browser.newPage();
    await page.send('Page.enable');
    await page.send('Network.enable');
    await page.send('Network.setCacheDisabled', { cacheDisabled: false });
    await page.send('Emulation.setDeviceMetricsOverride',
                    { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await page.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: firstFrameProbe });
    return page;
}

function network(page, offline) {
    const bytesPerSecond = 10e6 / 8;
    return page.send('Network.emulateNetworkConditions', {
        offline, latency: 50, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond,
    });
}

// The first painted frame of the document that `navigate` brings, once it has replaced the last.
async function firstFrame(page, navigate) {
    const navigated = page.waitFor('Page.frameNavigated', (p) => !p.frame.parentId, 60000);
    await navigate();
    await navigated;
    return page.until('window.__firstFrame', 60000, 'the first painted frame');
}

// The time of the phone page's mark that its form is usable, on the clock of Date.now(), once
// the page that has it is the phone's.
const usableAt = `(() => {
    const mark = performance.getEntriesByName('natoceni-usable')[0];
    return mark && location.pathname.endsWith('/telefon.html') ? performance.timeOrigin + mark.startTime : 0;
})()`;

// One first visit of the phone's page by the site's address, then its reload offline: the
// times in milliseconds and the bytes that came before the form was usable.
async function phoneRound(origin) {
    const userDataDir = mkdtempSync(join(tmpdir(), 'bench-web-'));
    const browser = await launch({ userDataDir });
    try {
        const page = await phonePage(browser);
        let bytes = 0;
        let counting = true;
        page.on((method, params) => {
            if (method === 'Network.loadingFinished' && counting)
                bytes += params.encodedDataLength;
        });
        await network(page, false);
        const started = Date.now();
        await page.send('Page.navigate', { url: `${origin}/` });
        const cold = await page.until(usableAt, 60000, 'the phone page to be usable') - started;
        counting = false;
        await page.until('navigator.serviceWorker.controller !== null', 60000,
                         'the service worker to keep the site');
        await network(page, true);
        const reloaded = Date.now();
        await page.send('Page.reload', {});
        const offline = await page.until(`${usableAt} > ${reloaded} && ${usableAt}`, 60000,
                                         'the phone page offline') - reloaded;
        return { cold, bytes, offline };
    } finally {
        await browser.close();
        rmSync(userDataDir, { recursive: true, force: true });
    }
}

// One cold start of a site, then its reload offline; in milliseconds.
async function round(url) {
    const userDataDir = mkdtempSync(join(tmpdir(), 'bench-web-'));
    const browser = await launch({ userDataDir });
    try {
        const page = await phonePage(browser);
        await network(page, false);
        const cold = await firstFrame(page, () => page.send('Page.navigate', { url }));
        // The worker starts once the program shows and fetches what the page has not.
        await page.until('navigator.serviceWorker.controller !== null', 60000,
                         'the service worker to keep the site');
        await network(page, true);
        const offline = await firstFrame(page, () => page.send('Page.reload', {}));
        const kept = await page.evaluate('navigator.serviceWorker.controller !== null');
        return { cold, offline: kept ? offline : NaN };
    } finally {
        await browser.close();
        rmSync(userDataDir, { recursive: true, force: true });
    }
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const mb = (bytes) => (bytes / 1e6).toFixed(2);

const results = {};
for (const [name, site] of Object.entries(sites)) {
    const wasm = versioned(site.dir, site.wasm);
    const server = await serve(site.dir);
    // The window's page, which a phone is offered beside its own.
    const url = `http://127.0.0.1:${server.address().port}/?tvar=okno`;
    const times = [];
    try {
        for (let i = 0; i < rounds; ++i)
            times.push(await round(url));
    } finally {
        server.close();
    }
    results[name] = {
        raw: readFileSync(wasm).length,
        brotli: readFileSync(wasm + '.br').length,
        gzip: readFileSync(wasm + '.gz').length,
        cold: times.map((t) => t.cold),
        offline: times.map((t) => t.offline),
    };
}
const phone = { cold: [], bytes: [], offline: [] };
{
    const server = await serve(sites.program.dir);
    try {
        for (let i = 0; i < rounds; ++i) {
            const t = await phoneRound(`http://127.0.0.1:${server.address().port}`);
            Object.keys(phone).forEach((key) => phone[key].push(t[key]));
        }
    } finally {
        server.close();
    }
}

const { program, empty } = results;
const ms = (values) => `${Math.round(median(values))} ms (${values.map(Math.round).join(', ')})`;
const rows = [
    ['', 'program', 'empty window', 'target'],
    ['wasm, raw', `${mb(program.raw)} MB`, `${mb(empty.raw)} MB`, ''],
    ['wasm, gzip -9', `${mb(program.gzip)} MB`, `${mb(empty.gzip)} MB`, ''],
    ['wasm, brotli -q 11', `${mb(program.brotli)} MB`, `${mb(empty.brotli)} MB`,
     '≤ 4.00 MB (stretch 3.20)'],
    ['first frame, cold', ms(program.cold), ms(empty.cold),
     `≤ 1.10 × empty = ${Math.round(1.1 * median(empty.cold))} ms, < 4000 ms`],
    ['cold, program / empty', `${(median(program.cold) / median(empty.cold)).toFixed(2)} ×`, '', ''],
    ['first frame, offline reload', ms(program.offline), ms(empty.offline), '≤ 500 ms'],
    ['phone page: bytes until usable', `${(median(phone.bytes) / 1024).toFixed(1)} KiB`, '',
     '≤ 150 KiB (aim 60)'],
    ['phone page: usable, first visit', ms(phone.cold), '', '≤ 1000 ms (aim 500)'],
    ['phone page: usable, offline reload', ms(phone.offline), '', '≤ 200 ms'],
];
const widths = rows[0].map((_, c) => Math.max(...rows.map((r) => r[c].length)));
console.log(`bench/web: phone emulation (390 × 844, 10 Mbit/s, 50 ms, CPU 4 × slower), ${rounds} rounds, medians (each round)`);
for (const row of rows)
    console.log(row.map((cell, c) => cell.padEnd(widths[c])).join('  ').trimEnd());
