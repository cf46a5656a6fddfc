// The page's side of check-phone.mjs, the same script in every engine: it finds the controls
// as a user and assistive technology do, by role and accessible name (dom-accessibility-api, as
// the three engines' drivers share no such query), and reads them back as a user reads them.
// It defines window.__natoceni.
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, relative } from 'node:path';

// The package's CommonJS files as one script, each a module of a loader just big enough for
// them: the page takes no node_modules.
function bundle() {
    const dist = dirname(createRequire(import.meta.url).resolve('dom-accessibility-api'));
    const modules = {};
    const gather = (folder) => {
        for (const entry of readdirSync(folder, { withFileTypes: true })) {
            const path = join(folder, entry.name);
            if (entry.isDirectory())
                gather(path);
            else if (entry.name.endsWith('.js'))
                modules[relative(dist, path).replace(/\.js$/, '')] = readFileSync(path, 'utf8');
        }
    };
    gather(dist);
    const definitions = Object.entries(modules).map(([name, source]) =>
        `${JSON.stringify(name)}: function (module, exports, require) {\n${source}\n}`);
    return `(() => {
        const definitions = {${definitions.join(',\n')}};
        const loaded = {};
        const load = (name) => {
            if (!loaded[name]) {
                const module = { exports: {} };
                loaded[name] = module;
                definitions[name](module, module.exports, (wanted) => {
                    const parts = name.split('/').slice(0, -1);
                    for (const part of wanted.split('/')) {
                        if (part === '..')
                            parts.pop();
                        else if (part !== '.')
                            parts.push(part);
                    }
                    return load(parts.join('/'));
                });
            }
            return loaded[name].exports;
        };
        return load('index');
    })()`;
}

// What the checks call, in the page.
function helpers(a11y) {
    const shown = (element) => !a11y.isInaccessible(element) && element.getClientRects().length > 0;
    const describe = (element) => element
        ? `${a11y.getRole(element) || element.localName} "${a11y.computeAccessibleName(element)}"`
        : 'nothing';
    const all = (role, name) => [...document.querySelectorAll('*')].filter((element) =>
        a11y.getRole(element) === role && shown(element)
        && (name === undefined || a11y.computeAccessibleName(element) === name));
    const find = (role, name) => {
        const found = all(role, name);
        if (found.length !== 1) {
            const seen = all(role).map(describe).join(', ') || 'none';
            throw new Error(`${found.length} ${role}s "${name}" shown; the ${role}s shown: ${seen}`);
        }
        return found[0];
    };
    const box = (element) => {
        const r = element.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
    };
    return {
        find, all, describe, box,
        // Where a finger or the mouse goes: the middle of the control where the screen shows
        // it, scrolled into view as a user scrolls to it, once the screen has settled with it
        // there: an engine may hit-test a tap against what it last drew, and a scroll of the
        // page's own may still be going on. The screen is the visual viewport, which a page
        // wider than the screen leaves smaller than the page's.
        async point(role, name) {
            const element = find(role, name);
            const screen = visualViewport;
            const inView = (r) => {
                const x = r.x + r.width / 2 - screen.offsetLeft;
                const y = r.y + r.height / 2 - screen.offsetTop;
                return x >= 0 && y >= 0 && x <= screen.width && y <= screen.height;
            };
            let last = null;
            for (let frame = 0; frame < 100; ++frame) {
                const r = box(element);
                if (!inView(r)) {
                    element.scrollIntoView({ block: 'center', inline: 'center' });
                    last = null;
                } else if (last && JSON.stringify(r) === JSON.stringify(last)) {
                    return { x: Math.round((r.x + r.width / 2 - screen.offsetLeft) * screen.scale),
                             y: Math.round((r.y + r.height / 2 - screen.offsetTop) * screen.scale) };
                } else {
                    last = r;
                }
                await new Promise((resolve) => requestAnimationFrame(resolve));
            }
            throw new Error(`${describe(element)} does not stay in view`);
        },
        // Whether a user can operate it: not greyed out, nor under a part of the page that is
        // not yet or no longer usable.
        usable: (role, name) => {
            const element = find(role, name);
            return !element.matches(':disabled') && !element.closest('[inert]');
        },
        checked: (role, name) => find(role, name).checked,
        attribute: (role, name, attribute) => find(role, name).getAttribute(attribute),
        fontSize: (role, name) => parseFloat(getComputedStyle(find(role, name)).fontSize),
        // The text as it is read off the screen: what a box holds, or what an element shows.
        text: (role, name) => {
            const element = find(role, name);
            return element.localName === 'input' ? element.value : element.innerText.trim();
        },
        // The accessible names of all shown elements of a role.
        names: (role) => all(role).map((element) => a11y.computeAccessibleName(element)),
        focused: () => describe(document.activeElement === document.body ? null : document.activeElement),
        // Every element within `within` that shows text of its own, with its text's computed size.
        textSizes: (within = document.body) => {
            const sizes = [];
            const walker = document.createTreeWalker(within, NodeFilter.SHOW_TEXT);
            for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                const element = node.parentElement;
                const style = getComputedStyle(element);
                if (node.data.trim() && shown(element) && style.visibility === 'visible')
                    sizes.push({ text: node.data.trim(), size: parseFloat(style.fontSize) });
            }
            for (const input of within.querySelectorAll('input[type="text"]'))
                if (shown(input))
                    sizes.push({ text: describe(input),
                                 size: parseFloat(getComputedStyle(input).fontSize) });
            return sizes;
        },
        // Every control shown within `within` that a finger operates: buttons, radio items by
        // their labels, boxes and links, each with its box.
        targets: (within = document.body) => [
            ...[...all('button'), ...all('textbox'), ...all('link')]
                .map((element) => ({ element, name: describe(element) })),
            ...all('radio').map((radio) => ({ element: radio.closest('label') ?? radio,
                                              name: `${describe(radio)}'s label` })),
        ].filter(({ element }) => within.contains(element))
            .map(({ element, name }) => ({ name, ...box(element) })),
    };
}

export const inPageScript = `window.__natoceni = (${helpers.toString()})(${bundle()});`;
