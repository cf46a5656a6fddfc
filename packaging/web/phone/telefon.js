// The phone's face of the program: real form controls over the program's own core (vypocet.js,
// the same calculation, number rules and flow of the inputs as the window's). The page holds
// the state, asks the core what each step does, and draws the answer.
import createCore from './vypocet.js';
import { keepOnDevice } from './aktualizace.js';

const $ = id => document.getElementById(id);
const form = $('formular');
const groups = { rgTyp: 0, rgKladka: 1, rgMereni: 2 };
// The controls the flow makes usable, in the order of the core's flags.
const usableControls = ['rgKladka', 'Button3', 'rgMereni', 'edVzdalenost', 'Button5', 'Button2'];
const measured = $('edVzdalenost');
const status = $('stav');

// The separator of the browser's language, as the window's page takes it.
const language = navigator.language || 'cs';
const separator = new Intl.NumberFormat(language).formatToParts(1.5)
    .find(part => part.type === 'decimal')?.value[0] ?? '.';

let core;
let usable = 0;

// Texts cross into the core's memory as UTF-16, each call's answer comes back the same way.
function withTexts(texts, call) {
    const pointers = texts.map(text => {
        const pointer = core._malloc(2 * text.length + 2);
        const memory = core.HEAPU16;
        for (let i = 0, at = pointer / 2; i < text.length; ++i)
            memory[at + i] = text.charCodeAt(i);
        return pointer;
    });
    try {
        return call(...pointers.flatMap((pointer, i) => [pointer, texts[i].length]));
    } finally {
        pointers.forEach(pointer => core._free(pointer));
    }
}
function answer() {
    const memory = core.HEAPU16, at = core._natoceni_answer() / 2;
    const length = core._natoceni_answer_length();
    let text = '';
    for (let i = 0; i < length; i += 8192)
        text += String.fromCharCode(...memory.subarray(at + i, at + Math.min(length, i + 8192)));
    return text;
}

function selected(group) {
    return form.elements[group].value;
}

function draw() {
    usableControls.forEach((id, bit) => { $(id).disabled = !(usable & (1 << bit)); });
}

// A message as the window's message box gives it: modal, OK to close; then `after`.
function tell(text, after) {
    const dialog = $('hlaseni');
    $('hlaseni-text').textContent = text;
    dialog.addEventListener('close', () => after?.(), { once: true });
    dialog.showModal();
    $('hlaseni-ok').focus();
}

function calculate() {
    const outcome = withTexts([selected('rgTyp'), selected('rgKladka'), selected('rgMereni'), measured.value],
        (...texts) => core._natoceni_calculate(...texts, separator.charCodeAt(0)));
    const text = answer();
    if (outcome === 0) {
        const [asMeasured, perStandard] = text.split('\n');
        $('edMaxNatoceni').value = asMeasured;
        $('edDoporuceneNatoceni').value = perStandard;
        // On a phone the results lie below the keyboard and the button.
        $('vysledky').scrollIntoView({ block: 'nearest' });
    } else if (outcome === 1) {
        measured.value = '';
        tell(text, () => measured.focus());
    } else {
        tell(text);
    }
}

// Text from elsewhere goes in as the window takes it: its first line, in place of what is
// selected, as one step the browser can undo; a line that would not fit is refused whole.
function arrive(text) {
    if (measured.disabled || measured.readOnly)
        return;
    withTexts([text], (pointer, length) => core._natoceni_first_line(pointer, length));
    const line = answer();
    const selectedLength = measured.selectionEnd - measured.selectionStart;
    const limit = Number(core._natoceni_max_arriving_length()).toLocaleString(language);
    const fits = withTexts([limit], (pointer, length) =>
        core._natoceni_fits(measured.value.length, selectedLength, line.length, pointer, length));
    if (!fits) {
        tell(answer(), () => measured.focus());
        return;
    }
    if (line === '' && selectedLength === 0)
        return;
    insert(line);
}
// WebKit announces the page's own insertion to the box as typing too, which must go in as it is
// rather than arrive again.
let inserting = false;
function insert(text) {
    measured.focus();
    inserting = true;
    try {
        if (!document.execCommand('insertText', false, text))
            measured.setRangeText(text, measured.selectionStart, measured.selectionEnd, 'end');
    } finally {
        inserting = false;
    }
}

// A picture over the whole page, pinch-zoomable as the page is; Zpět and the browser's back
// both return.
// The picture windows as the program's forms give them (obrazky.json), by window.
let pictures;
async function showPicture(window) {
    pictures ??= await (await fetch(new URL('obrazky.json', import.meta.url))).json();
    const picture = pictures[`TForm${window}`];
    $('nadpis-obrazku').textContent = picture.caption;
    $('obrazek-img').src = new URL(picture.picture, import.meta.url);
    $('obrazek-img').alt = picture.description;
    history.pushState({ picture: window }, '');
    showing(true);
}
function showing(picture) {
    $('kalkulacka').hidden = picture;
    document.querySelector('header').hidden = picture;
    $('obrazek').hidden = !picture;
    (picture ? $('zpet') : lastFocus)?.focus();
    if (picture)
        window.scrollTo(0, 0);
}
let lastFocus;
addEventListener('popstate', () => showing(false));
$('zpet').addEventListener('click', () => history.back());

for (const group of Object.keys(groups)) {
    $(group).addEventListener('change', () => {
        usable = core._natoceni_after_choosing(groups[group], usable);
        draw();
    });
}
$('Button1').addEventListener('click', () => {
    measured.value = '';
    if (!measured.disabled)
        measured.focus();
});
form.addEventListener('submit', event => {
    event.preventDefault();
    if (!$('Button2').disabled)
        calculate();
});
$('Button3').addEventListener('click', event => {
    lastFocus = event.currentTarget;
    showPicture(withTexts([selected('rgTyp')], (p, n) => core._natoceni_type_picture(p, n)));
});
$('Button5').addEventListener('click', event => {
    lastFocus = event.currentTarget;
    showPicture(withTexts([selected('rgMereni')], (p, n) => core._natoceni_mode_picture(p, n)));
});
measured.addEventListener('paste', event => {
    event.preventDefault();
    arrive(event.clipboardData.getData('text/plain'));
});
measured.addEventListener('drop', event => {
    event.preventDefault();
    arrive(event.dataTransfer.getData('text/plain'));
});
measured.addEventListener('beforeinput', event => {
    // Dictation and on-screen keyboards insert whole texts, line breaks and all.
    if (!inserting
        && (event.inputType === 'insertText' || event.inputType === 'insertReplacementText')
        && event.data && event.data.length > 1) {
        event.preventDefault();
        arrive(event.data);
    }
});
measured.addEventListener('keydown', event => {
    // The keypad's decimal key types the regional separator, as in the window.
    if (event.code === 'NumpadDecimal' && !event.ctrlKey && !event.altKey && !event.metaKey) {
        event.preventDefault();
        insert(separator);
    }
});

createCore().then(loaded => {
    core = loaded;
    status.textContent = '';
    draw();
    form.inert = false;
    performance.mark('natoceni-usable');
    keepOnDevice('telefon');
}, () => {
    status.textContent = 'Výpočet se nepodařilo načíst. Načtěte stránku znovu.';
});
