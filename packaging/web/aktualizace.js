// Keeps the site on the device, with the service worker (sw.js), and says when a new version is
// ready: the page goes on with the version it started with until the fitter loads the new one,
// and then every open page of the site loads it, so that no page mixes two builds.

function offer(worker) {
    if (document.getElementById('nova-verze'))
        return;
    const notice = document.createElement('div');
    notice.id = 'nova-verze';
    notice.setAttribute('role', 'status');
    Object.assign(notice.style, {
        position: 'fixed', left: '0', right: '0', bottom: '0', zIndex: '10', display: 'flex',
        flexWrap: 'wrap', alignItems: 'center', gap: '0.5rem 1rem', padding: '0.5rem 1rem',
        background: '#fff4d6', color: '#111', borderTop: '2px solid #e08a00',
        font: '18px/1.4 system-ui, sans-serif',
    });
    const text = document.createElement('span');
    text.textContent = 'Je připravena nová verze programu.';
    const load = document.createElement('button');
    load.type = 'button';
    load.textContent = 'Načíst novou verzi';
    Object.assign(load.style, { font: 'inherit', minHeight: '48px', padding: '0.5rem 1rem' });
    load.addEventListener('click', () => worker.postMessage('prevzit'));
    notice.append(text, load);
    document.body.append(notice);
}

// FACE is 'okno' or 'telefon': the files of that face are kept beside the rest.
export function keepOnDevice(face) {
    if (!('serviceWorker' in navigator))
        return;
    const workers = navigator.serviceWorker;
    // A page that a worker already served reloads when a new one takes over; on a first visit
    // the first worker taking over changes nothing the page shows.
    if (workers.controller) {
        let reloading = false;
        workers.addEventListener('controllerchange', () => {
            if (!reloading) {
                reloading = true;
                location.reload();
            }
        });
    }
    workers.register('sw.js').then(registration => {
        const watch = worker => worker.addEventListener('statechange', () => {
            if (worker.state === 'installed' && workers.controller)
                offer(worker);
        });
        if (registration.waiting && workers.controller)
            offer(registration.waiting);
        if (registration.installing)
            watch(registration.installing);
        registration.addEventListener('updatefound', () => watch(registration.installing));
        return workers.ready;
    }).then(registration => registration.active?.postMessage({ keep: face }));
}
