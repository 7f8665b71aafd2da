// How the page keeps its pace in Debian's headless Chromium with its software
// WebGL, measured from the page's own presents (each draw into the page's
// drawing buffer), as bench/pace measures the desktop's swaps: the intro's
// fade-in, the click to the first set's twelfth front, a roll, the share of
// a core the browser uses while the player is still, the time from the
// page's load to the intro faded in, the page's memory after a set, and the
// site's and the program's sizes, plain and gzipped. It measures; it asserts
// nothing.
// Usage, from the project root, once tools/build-web has built the site:
//   node bench/web_pace.mjs
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';

const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const require = createRequire(path.join(root, 'tests', 'web', 'package.json'));
const puppeteer = require('puppeteer-core');
const www = path.join(root, 'build-web', 'www');
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};

// The design's sums of sleeps, in seconds.
const designed = {
    'intro fade-in': 55 * 0.05,
    'click to the twelfth front': 128 * 0.003 + 255 * 0.003 + 710 * 0.001 + 12 * 0.05 + 0.001,
    'a roll': 76 * 0.001 + 75 * 0.001,
};

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function files(folder) {
    return fs.readdirSync(folder, {withFileTypes: true}).flatMap((entry) =>
        entry.isDirectory() ? files(path.join(folder, entry.name)) : [path.join(folder, entry.name)]);
}

function sizes() {
    const bytes = (list) => list.reduce((sum, file) => sum + fs.statSync(file).size, 0);
    const gzipped = (list) => list.reduce((sum, file) => sum + zlib.gzipSync(fs.readFileSync(file), {level: 9}).length, 0);
    const site = files(www);
    const program = ['index.wasm', 'index.js'].map((name) => path.join(www, name));
    return {site: bytes(site), site_gz: gzipped(site), program: bytes(program), program_gz: gzipped(program)};
}

// CPU seconds of every Chromium process.
function browser_cpu(pid) {
    let total = 0;
    const walk = (p) => {
        try {
            const fields = fs.readFileSync(`/proc/${p}/stat`, 'utf8').split(') ')[1].split(' ');
            total += (Number(fields[11]) + Number(fields[12])) / 100;
            for (const task of fs.readdirSync(`/proc/${p}/task`)) {
                const children = fs.readFileSync(`/proc/${p}/task/${task}/children`, 'utf8').trim();
                for (const child of children ? children.split(' ') : []) walk(child);
            }
        } catch {}
    };
    walk(pid);
    return total;
}

const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(www, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(www) || !fs.existsSync(file)) return response.writeHead(404).end();
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader', '--no-first-run', '--lang=pl-PL'],
});
const page = await browser.newPage();
await page.setViewport({width: 1020, height: 710, deviceScaleFactor: 1});
// Every draw into the page's own drawing buffer is a present; with its time
// goes a digest of three rows across the board, to tell the last present
// that changed the picture from those that show it again.
await page.evaluateOnNewDocument(() => {
    window.presents = [];
    const row = new Uint8Array(780 * 4);
    const bind = WebGLRenderingContext.prototype.bindFramebuffer;
    const draw = WebGLRenderingContext.prototype.drawArrays;
    WebGLRenderingContext.prototype.bindFramebuffer = function (target, framebuffer) {
        this.to_page = framebuffer === null;
        return bind.call(this, target, framebuffer);
    };
    WebGLRenderingContext.prototype.drawArrays = function (...args) {
        const result = draw.apply(this, args);
        if (this.to_page) {
            let digest = 0;
            for (const y of [200, 350, 500]) {
                this.readPixels(240, this.drawingBufferHeight - 1 - y, 780, 1, this.RGBA, this.UNSIGNED_BYTE, row);
                for (let i = 0; i < row.length; i++) digest = (digest * 31 + row[i]) | 0;
            }
            window.presents.push([performance.now(), digest]);
        }
        return result;
    };
});
const presents = () => page.evaluate(() => window.presents.slice());
const now = () => page.evaluate(() => performance.now());
// The presents after `after` up to the last that changed the picture, once
// the page has presented nothing new for `quiet` ms.
async function burst_end(after, quiet = 1500) {
    for (;;) {
        await sleep(200);
        const shown = (await presents()).filter(([t]) => t >= after);
        const changed = shown.filter(([, digest], i) => i === 0 || digest !== shown[i - 1][1]);
        if (changed.length && (await now()) - changed[changed.length - 1][0] > quiet) {
            return changed.map(([t]) => t);
        }
    }
}

const results = {};
const load = Date.now();
await page.goto(`http://127.0.0.1:${server.address().port}/`);
const started = await page.evaluate(() => performance.timeOrigin);
const intro = await burst_end(0);
results['page load to the intro faded in (s)'] = (started + intro[intro.length - 1] - load) / 1000;
results['intro fade-in (s)'] = (intro[intro.length - 1] - intro[0]) / 1000;

const click = await now();
await page.mouse.click(510, 300, {delay: 50});
const dealing = await burst_end(click);
results['click to the twelfth front (s)'] = (dealing[dealing.length - 1] - click) / 1000;

await page.mouse.move(560, 350);
await page.mouse.down();
await sleep(100);
const drag = await now();
await page.mouse.move(600, 350);
const roll = await burst_end(drag);
await page.mouse.up();
results['a roll (s)'] = (roll[roll.length - 1] - drag) / 1000;
results['presents that changed the roll\'s picture'] = roll.length;

await sleep(2000);
const pid = browser.process().pid;
const cpu_before = browser_cpu(pid);
const still_from = Date.now();
await sleep(5000);
results['browser and game while still (% of a core)'] = 100 * (browser_cpu(pid) - cpu_before) / ((Date.now() - still_from) / 1000);
const memory = await page.evaluate(() => ({wasm: Module.HEAP8.length, js: performance.memory ? performance.memory.usedJSHeapSize : 0}));
results['the program\'s memory after a set (MB)'] = memory.wasm / 1048576;
results['the page\'s JavaScript heap (MB)'] = memory.js / 1048576;
const metrics = await page.metrics();
results['the page\'s JavaScript heap, total (MB)'] = metrics.JSHeapTotalSize / 1048576;
await browser.close();
server.close();

for (const [name, value] of Object.entries(results)) {
    const design = designed[name.replace(' (s)', '')];
    const ratio = design ? `  (${(value / design).toFixed(2)} x the designed ${design.toFixed(3)} s)` : '';
    console.log(`${name.padEnd(48)} ${typeof value === 'number' ? value.toFixed(3) : value}${ratio}`);
}
const size = sizes();
console.log(`${'site'.padEnd(48)} ${(size.site / 1e6).toFixed(2)} MB, gzipped ${(size.site_gz / 1e6).toFixed(2)} MB`);
console.log(`${'program (index.wasm + index.js)'.padEnd(48)} ${(size.program / 1e3).toFixed(0)} KB, gzipped ${(size.program_gz / 1e3).toFixed(0)} KB`);
