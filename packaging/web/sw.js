// Keeps the site on the device, so that it starts offline and without the network's delay.
// The list below is written by make-site: every file of the site with the start of the SHA-256
// digest of its content. A new build changes the list, so the browser installs this worker
// anew: it fetches the files into a cache named after the list, each checked against its
// digest, and once it takes over drops the caches of older builds.
const files = FILES;
const cacheName = 'natoceni-' + VERSION;

async function digestOf(response) {
    const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.arrayBuffer()));
    return Array.from(bytes.slice(0, 8), b => b.toString(16).padStart(2, '0')).join('');
}

// The page has just loaded most files, so the browser's own cache is tried first; a copy there
// that is not this build's is fetched again past it.
async function fetchChecked(file, digest) {
    for (const mode of ['force-cache', 'no-store']) {
        const response = await fetch(file, { cache: mode });
        if (response.ok && await digestOf(response.clone()) === digest)
            return response;
    }
    throw new Error(`${file}: the server has no copy with the digest ${digest}`);
}

self.addEventListener('install', event => {
    event.waitUntil(caches.open(cacheName).then(cache => Promise.all(
        Object.entries(files).map(async ([file, digest]) =>
            cache.put(new URL(file, self.registration.scope), await fetchChecked(file, digest)))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
    event.waitUntil(caches.keys()
        .then(names => Promise.all(names.filter(name => name !== cacheName)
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
