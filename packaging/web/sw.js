// Keeps the site on the device, so that it starts offline and without the network's delay.
// The lists below are written by make-site: every file of the site with the start of the
// SHA-256 digest of its content, the window's program apart; VERSION names the folder v/VERSION/
// that holds all the pages load. A new build is a new worker, which fetches its files into a
// cache of its own, each checked against its digest, and then waits: the pages go on with the
// version they started with until the fitter asks for the new one (aktualizace.js), which then
// takes over whole and drops the older caches.
const files = FILES;
const version = VERSION;
const cacheName = 'natoceni-' + version;

async function digestOf(response) {
    const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.arrayBuffer()));
    return Array.from(bytes.slice(0, 8), b => b.toString(16).padStart(2, '0')).join('');
}

// A page has just loaded most files, so the browser's own cache is tried first; a copy there
// that is not this build's is fetched again past it.
async function fetchChecked(file, digest) {
    for (const mode of ['force-cache', 'no-store']) {
        const response = await fetch(file, { cache: mode });
        if (response.ok && await digestOf(response.clone()) === digest)
            return response;
    }
    throw new Error(`${file}: the server has no copy with the digest ${digest}`);
}

async function keep(cache, list) {
    await Promise.all(Object.entries(list).map(async ([file, digest]) => {
        const url = new URL(file, self.registration.scope);
        if (!await cache.match(url))
            await cache.put(url, await fetchChecked(file, digest));
    }));
}

// Whether the window's face has been used on this device: an older version's cache holds its
// program.
async function windowUsed() {
    for (const name of await caches.keys()) {
        if (name.startsWith('natoceni-')
            && (await (await caches.open(name)).keys()).some(request => request.url.endsWith('.wasm')
                && !request.url.endsWith('/vypocet.wasm')))
            return true;
    }
    return false;
}

self.addEventListener('install', event => {
    event.waitUntil((async () => {
        const window = await windowUsed();
        const cache = await caches.open(cacheName);
        try {
            await keep(cache, files.site);
            if (window)
                await keep(cache, files.window);
        } catch (error) {
            // A broken deploy leaves nothing half kept behind.
            await caches.delete(cacheName);
            throw error;
        }
    })());
});

self.addEventListener('message', event => {
    if (event.data === 'prevzit')
        self.skipWaiting();
    else if (event.data?.keep === 'okno')
        event.waitUntil(caches.open(cacheName).then(cache => keep(cache, files.window)));
});

self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names.filter(name => name.startsWith('natoceni-') && name !== cacheName)
                                        .map(name => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(caches.open(cacheName)
        .then(cache => cache.match(event.request, { ignoreSearch: true }))
        .then(cached => cached || fetch(event.request)));
});
