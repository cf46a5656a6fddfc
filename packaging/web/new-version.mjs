// A copy of a built site that a device takes for a newer build: the same files, but its service
// worker names another version, so that a browser that kept the first installs this one beside
// it and the page offers it (aktualizace.js). For check-phone.mjs, which cannot build twice.
//   const version = newVersion(SITE_DIR, COPY_DIR)
import { cpSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';

export function newVersion(site, copy) {
    cpSync(site, copy, { recursive: true });
    const file = join(copy, 'sw.js');
    const worker = readFileSync(file, 'utf8');
    const [, old] = worker.match(/^const version = '([0-9a-f]+)';$/m) ?? [];
    if (!old)
        throw new Error(`${file} names no version`);
    // Each digit's complement: never the digit itself.
    const version = [...old].map((digit) => (15 - parseInt(digit, 16)).toString(16)).join('');
    const changed = worker.replace(`const version = '${old}';`, `const version = '${version}';`);
    writeFileSync(file, changed);
    // The server sends the compressed copies where it can: they must be this worker too.
    writeFileSync(`${file}.br`, brotliCompressSync(changed));
    writeFileSync(`${file}.gz`, gzipSync(changed));
    return { old, version };
}
