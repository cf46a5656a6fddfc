// Keeps the site on the device, so that it starts offline and without the network's delay.
// The list below is written by make-site: every file of the site with a digest of its content.
// A new build changes the list, so the browser installs this worker anew: it fetches the files
// into a cache named after the list, and once it takes over drops the caches of older builds.
const files = FILES;
const cacheName = 'natoceni-' + VERSION;

self.addEventListener('install', event => {
    event.waitUntil(caches.open(cacheName).then(cache => Promise.all(
        Object.entries(files).map(async ([file, digest]) => {
            // The digest in the address passes by any copy an HTTP cache still holds.
            const response = await fetch(file + '?' + digest, { cache: 'no-store' });
            if (!response.ok)
                throw new Error(file + ': ' + response.status);
            await cache.put(new URL(file, self.registration.scope), response);
        }))).then(() => self.skipWaiting()));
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
