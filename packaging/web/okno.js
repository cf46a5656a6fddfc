// Starts the program's window in the page. Loaded deferred before Qt's loader and the program's
// script, so that the program's code is fetched and compiled while they still load; once kept,
// the browser takes the compiled code from its own cache.
(() => {
    const script = document.currentScript;
    const program = script.dataset.program;
    const compiled = WebAssembly.compileStreaming(fetch(new URL(`${program}.wasm`, script.src)));
    const status = document.getElementById('status');
    addEventListener('DOMContentLoaded', () => {
        qtLoad({
            qt: {
                entryFunction: window[`${program}_entry`],
                module: compiled,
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
        }).catch(error => {
            status.textContent = 'Program se nepodařilo spustit: ' + error;
        });
    });
})();
