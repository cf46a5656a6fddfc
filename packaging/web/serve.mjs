// Serves the browser build's site as any static web server should: each file with its media
// type (the .wasm as application/wasm, which streaming compilation needs), and where the
// browser accepts it the precompressed .br or .gz beside the file, with its Content-Encoding.
//   node packaging/web/serve.mjs SITE_DIR [PORT]     a local preview on http://127.0.0.1:PORT/
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.css': 'text/css; charset=utf-8',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
};

export const policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
    + "style-src 'self' 'unsafe-inline'; img-src 'self' data:";

async function isFile(path) {
    try {
        return (await stat(path)).isFile();
    } catch {
        return false;
    }
}

// Starts the server; resolves to it once it listens. 0 as the port takes a free one
// (server.address().port). `mediaTypes` overrides the media type of a file name's ending, as a
// misconfigured server would send it.
export function serve(siteDir, port = 0, host = '127.0.0.1', mediaTypes = {}) {
    const root = resolve(siteDir);
    const server = createServer(async (request, response) => {
        const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        let file = normalize(join(root, path));
        if (!file.startsWith(root)) {
            response.writeHead(403).end();
            return;
        }
        if (path.endsWith('/'))
            file = join(file, 'index.html');
        if (!(await isFile(file))) {
            response.writeHead(404, { 'Content-Type': types['.txt'] }).end('not found\n');
            return;
        }
        const headers = {
            'Content-Type': mediaTypes[extname(file)] ?? types[extname(file)] ?? 'application/octet-stream',
            'Vary': 'Accept-Encoding',
            // A build's files are named by its version (v/VERSION/) and never change: kept for
            // good. The pages, the manifest and the service worker keep their names from build
            // to build: asked for anew each time, so that a new build is seen.
            'Cache-Control': path.startsWith('/v/') ? 'public, max-age=31536000, immutable' : 'no-cache',
        };
        // The policy a careful site sends: the pages start under it, or the check fails.
        if (extname(file) === '.html')
            headers['Content-Security-Policy'] = policy;
        const accepted = request.headers['accept-encoding'] ?? '';
        let body = file;
        for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
            if (accepted.includes(encoding) && (await isFile(file + suffix))) {
                body = file + suffix;
                headers['Content-Encoding'] = encoding;
                break;
            }
        }
        const data = await readFile(body);
        headers['Content-Length'] = data.length;
        response.writeHead(200, headers);
        response.end(request.method === 'HEAD' ? undefined : data);
    });
    return new Promise((resolveServer, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => resolveServer(server));
    });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const [siteDir, port = '8080'] = process.argv.slice(2);
    if (!siteDir) {
        console.error('usage: node packaging/web/serve.mjs SITE_DIR [PORT]');
        process.exit(2);
    }
    const server = await serve(siteDir, Number(port));
    console.log(`http://127.0.0.1:${server.address().port}/`);
}
