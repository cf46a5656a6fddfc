// A small client of Chromium's DevTools protocol, for the checks and benchmarks that drive the
// program in a browser. Chromium is started with --remote-debugging-pipe and spoken to over its
// file descriptors 3 (commands in) and 4 (answers and events out), one JSON message each,
// ended by a NUL: node alone, nothing from a package registry.
//   const browser = await launch({ userDataDir });
//   const page = await browser.newPage();
//   await page.send('Page.navigate', { url });
//   await browser.close();
import { spawn } from 'node:child_process';
import { EventEmitter } from 'node:events';

class Connection extends EventEmitter {
    constructor(input, output) {
        super();
        this.input = input;
        this.nextId = 1;
        this.waiting = new Map();
        let pending = Buffer.alloc(0);
        output.on('data', (chunk) => {
            pending = Buffer.concat([pending, chunk]);
            for (let end; (end = pending.indexOf(0)) >= 0; pending = pending.subarray(end + 1))
                this.receive(JSON.parse(pending.subarray(0, end).toString('utf8')));
        });
    }

    receive(message) {
        if (message.id === undefined) {
            this.emit(message.sessionId ?? '', message.method, message.params);
            return;
        }
        const call = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (message.error)
            call.reject(new Error(`${call.method}: ${message.error.message}`));
        else
            call.resolve(message.result);
    }

    send(method, params = {}, sessionId = undefined) {
        const id = this.nextId++;
        this.input.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
        return new Promise((resolve, reject) => this.waiting.set(id, { method, resolve, reject }));
    }

    failAll(error) {
        for (const call of this.waiting.values())
            call.reject(error);
        this.waiting.clear();
    }
}

// One tab. Events of the tab's session reach the listeners given to on() and to waitFor().
export class Page {
    constructor(connection, sessionId) {
        this.connection = connection;
        this.sessionId = sessionId;
        this.listeners = new Set();
        connection.on(sessionId, (method, params) => {
            for (const listener of [...this.listeners])
                listener(method, params);
        });
    }

    send(method, params = {}) {
        return this.connection.send(method, params, this.sessionId);
    }

    on(listener) {
        this.listeners.add(listener);
        return () => this.listeners.delete(listener);
    }

    // The first event `method` whose parameters `accept` takes, within `ms` milliseconds.
    waitFor(method, accept = () => true, ms = 30000) {
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                off();
                reject(new Error(`no ${method} within ${ms} ms`));
            }, ms);
            const off = this.on((m, params) => {
                if (m === method && accept(params)) {
                    clearTimeout(timer);
                    off();
                    resolve(params);
                }
            });
        });
    }

    // The value of a JavaScript expression in the page, promises awaited.
    async evaluate(expression) {
        const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
            expression,
            awaitPromise: true,
            returnByValue: true,
        });
        if (exceptionDetails)
            throw new Error(`${expression}: ${exceptionDetails.exception?.description
                ?? exceptionDetails.text}`);
        return result.value;
    }

    // Polls the expression until it is true-ish; its last value otherwise, as the error.
    async until(expression, ms = 30000, what = expression) {
        const end = Date.now() + ms;
        let value;
        while (Date.now() < end) {
            value = await this.evaluate(expression);
            if (value)
                return value;
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        throw new Error(`waited ${ms} ms for ${what}; last ${JSON.stringify(value)}`);
    }

    async screenshot() {
        const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
        return Buffer.from(data, 'base64');
    }

    async click(x, y) {
        const at = { x, y, button: 'left', clickCount: 1 };
        await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
        await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...at });
        await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at });
    }

    async tap(x, y) {
        const point = { x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 };
        await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
        await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }

    async swipe(from, to, steps = 8) {
        const point = (t) => ({
            x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1,
        });
        await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point(0)] });
        for (let i = 1; i <= steps; ++i)
            await this.send('Input.dispatchTouchEvent',
                            { type: 'touchMove', touchPoints: [point(i / steps)] });
        await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }

    // A key as a keyboard sends it: `key` and `code` as the DOM names them, `text` what it types.
    async key({ key, code, text, keyCode, keypad = false, modifiers = 0 }) {
        const common = { key, code, windowsVirtualKeyCode: keyCode, isKeypad: keypad, modifiers };
        await this.send('Input.dispatchKeyEvent', {
            type: text ? 'keyDown' : 'rawKeyDown', text, unmodifiedText: text, ...common,
        });
        await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
    }

    async type(text) {
        for (const c of text) {
            const digit = c >= '0' && c <= '9';
            await this.key({
                key: c, text: c,
                code: digit ? `Digit${c}` : c === '.' ? 'Period' : c === ',' ? 'Comma'
                    : c === '-' ? 'Minus' : `Key${c.toUpperCase()}`,
                keyCode: digit ? c.charCodeAt(0) : c === '.' ? 190 : c === ',' ? 188
                    : c === '-' ? 189 : c.toUpperCase().charCodeAt(0),
            });
        }
    }
}

export async function launch({ userDataDir, args = [], executable = '/usr/bin/chromium' }) {
    const flags = [
        '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        `--user-data-dir=${userDataDir}`, '--remote-debugging-pipe',
        // Chromium's sandbox needs a user without root's rights.
        ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
        ...args, 'about:blank',
    ];
    const child = spawn(executable, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    let log = '';
    child.stdio[2].on('data', (chunk) => { log = (log + chunk).slice(-4000); });
    const connection = new Connection(child.stdio[3], child.stdio[4]);
    const exited = new Promise((resolve) => child.on('exit', resolve));
    exited.then((status) => connection.failAll(
        new Error(`chromium ended (status ${status}):\n${log}`)));
    await connection.send('Browser.getVersion');
    return {
        connection,
        get log() { return log; },
        async newPage(url = 'about:blank') {
            const { targetId } = await connection.send('Target.createTarget', { url });
            const { sessionId } = await connection.send('Target.attachToTarget',
                                                        { targetId, flatten: true });
            const page = new Page(connection, sessionId);
            page.targetId = targetId;
            return page;
        },
        async close() {
            connection.send('Browser.close').catch(() => {});
            const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
            await exited;
            clearTimeout(timer);
        },
    };
}
