// Starts the program's window in the page. Loaded deferred before Qt's loader and the program's
// script, so that the program's code is fetched and compiled while they still load; once kept,
// the browser takes the compiled code from its own cache.
(() => {
    const script = document.currentScript;
    const program = script.dataset.program;
    const status = document.getElementById('status');
    const later = 'Načtěte stránku za chvíli znovu; pokud se to opakuje, dejte vědět správci webu.';

    async function compile(file) {
        let response;
        try {
            response = await fetch(new URL(file, script.src));
        } catch {
            throw new Error(`Program se nepodařilo stáhnout: server neodpovídá. ${later}`);
        }
        if (!response.ok) {
            throw new Error(`Program se nepodařilo stáhnout: server místo souboru ${file} `
                             + `odpověděl chybou ${response.status}. ${later}`);
        }
        try {
            return await WebAssembly.compileStreaming(response.clone());
        } catch (error) {
            // A server that sends the program with another media type than application/wasm
            // only keeps the browser from compiling it while it downloads.
            if (!(error instanceof WebAssembly.CompileError)) {
                try {
                    return await WebAssembly.compile(await response.arrayBuffer());
                } catch {
                    // Reported below, as a damaged file.
                }
            }
            throw new Error(`Soubor programu ${file} na serveru je poškozený nebo neúplný. ${later}`);
        }
    }

    const compiled = compile(`${program}.wasm`);
    compiled.catch(() => { });
    addEventListener('DOMContentLoaded', async () => {
        const entry = window[`${program}_entry`];
        if (typeof qtLoad !== 'function' || typeof entry !== 'function') {
            status.textContent = `Program se nepodařilo načíst: na serveru chybí jeho soubory `
                                 + `(qtloader.js, ${program}.js). ${later}`;
            return;
        }
        let module;
        try {
            module = await compiled;
        } catch (error) {
            status.textContent = error.message;
            return;
        }
        qtLoad({
            qt: {
                entryFunction: entry,
                module,
                containerElements: [document.getElementById('screen')],
                onLoaded: () => {
                    status.remove();
                    // Kept on the device for the next start, offline too, once the program's
                    // own start-up no longer competes with the downloads.
                    import(new URL('aktualizace.js', script.src)).then(update => update.keepOnDevice('okno'));
                },
                onExit: exit => {
                    if (exit.crashed)
                        status.textContent = 'Program skončil chybou. Načtěte stránku znovu.';
                },
            },
        }).catch(() => {
            status.textContent = `Program se nepodařilo spustit. ${later}`;
        });
    });
})();
