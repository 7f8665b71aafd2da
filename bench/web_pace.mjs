// How the page keeps its pace in Debian's headless Chromium with its software
// WebGL, measured from the page's own log of its presents, frames and
// sequence marks (Module.pace_log), as bench/pace measures the desktop's
// swaps: the intro's fade-in, the click to the first set's twelfth front, a
// roll, the browser's processor time for the deal and the roll (which the
// machine's other load does not lengthen as it does their time), the share
// of a core the page's renderer and the whole browser use while the player is
// still, the time from the page's load to the intro faded in, the page's
// memory after a set, and the site's and the program's sizes, plain and
// gzipped. It measures; it asserts nothing.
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
const www = process.env.WWW || path.join(root, 'build-web', 'www');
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

// Every Chromium process under `pid`: its CPU seconds and whether it is a
// renderer.
function processes(pid) {
    const found = [];
    const walk = (p) => {
        try {
            const fields = fs.readFileSync(`/proc/${p}/stat`, 'utf8').split(') ')[1].split(' ');
            found.push({cpu: (Number(fields[11]) + Number(fields[12])) / 100,
                        renderer: fs.readFileSync(`/proc/${p}/cmdline`, 'utf8').includes('--type=renderer')});
            for (const task of fs.readdirSync(`/proc/${p}/task`)) {
                const children = fs.readFileSync(`/proc/${p}/task/${task}/children`, 'utf8').trim();
                for (const child of children ? children.split(' ') : []) walk(child);
            }
        } catch {}
    };
    walk(pid);
    return found;
}

// CPU seconds of every Chromium process.
const browser_cpu = (pid) => processes(pid).reduce((sum, {cpu}) => sum + cpu, 0);
// CPU seconds of the page's renderer: of Chromium's renderers, the one that
// has worked most.
const renderer_cpu = (pid) => Math.max(0, ...processes(pid).filter(({renderer}) => renderer).map(({cpu}) => cpu));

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
// The page logs its presents, frames and sequence marks itself (as bench/pace's
// wrapper does on the desktop) once it finds Module.pace_log; reading the
// page back at each present would wait for the software renderer each time.
await page.evaluateOnNewDocument(() => {
    let module;
    Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (value) => {
            module = value;
            if (value && !value.pace_log) value.pace_log = [];
        },
    });
});
const log = () => page.evaluate(() => Module.pace_log.slice());
const now = () => page.evaluate(() => performance.now() / 1000);
async function wait_for(what, test) {
    for (let tries = 0; tries < 600; tries++) {
        const found = test(await log());
        if (found) return found;
        await sleep(100);
    }
    throw new Error(`gave up waiting for ${what}`);
}
// The end of the present that shows what was drawn by `t`.
const shown_after = (entries, t) => entries.find(([what, start]) => what === 'swap' && start >= t)[2];

const results = {};
const load = Date.now();
await page.goto(`http://127.0.0.1:${server.address().port}/`);
const started = await page.evaluate(() => performance.timeOrigin);
// The intro fades in, then waits, polling the pointer.
await wait_for('the intro\'s wait', (entries) => entries.some(([what]) => what === 'poll'));
await sleep(500);
{
    const entries = await log();
    const wait = entries.find(([what]) => what === 'poll')[1];
    const tints = entries.filter(([what, start]) => what === 'tint' && start < wait).map(([, start]) => start);
    const shown = shown_after(entries, tints[tints.length - 1]);
    results['page load to the intro faded in (s)'] = (started + shown * 1000 - load) / 1000;
    results['intro fade-in (s)'] = shown - tints[0];
}

const pid = browser.process().pid;
const cpu_at_click = browser_cpu(pid);
const click = await now();
await page.mouse.click(510, 300, {delay: 50});
// The set is dealt once the frame loop runs on after its sixth picture
// loaded (the backdrop, t2.jpg, is loaded again before them).
const frames_after_set = (entries) => {
    const loads = entries.filter(([what, start, , name]) => what === 'load' && start >= click &&
                                 !name.endsWith('t2.jpg'));
    if (loads.length < 6) return null;
    const picture = loads[5][1];
    const frames = entries.filter(([what, start]) => what === 'frame' && start > picture);
    return frames.length > 10 ? frames[0][1] : null;
};
const after_loading = await wait_for('the first set', frames_after_set);
{
    const entries = await log();
    const swaps = entries.filter(([what, , end]) => what === 'swap' && end <= after_loading);
    results['click to the twelfth front (s)'] = swaps[swaps.length - 1][2] - click;
    results['presents from the click to the twelfth front'] = swaps.filter(([, start]) => start >= click).length;
}
// Processor time tells the page's work apart from the machine's other load.
results['the browser\'s processor time, click to dealt (s)'] = browser_cpu(pid) - cpu_at_click;

await sleep(1000);
await page.mouse.move(560, 350);
await page.mouse.down();
await sleep(300);
const cpu_at_drag = browser_cpu(pid);
const drag = await now();
await page.mouse.move(600, 350);
await sleep(1500);
results['the browser\'s processor time, the roll and 1.5 s after (s)'] = browser_cpu(pid) - cpu_at_drag;
await page.mouse.up();
// The roll's 76 frames from the first that turns two faces (a frame drawing
// a roll step turns two, any other playing frame one; its middle frames may
// be left undrawn), up to the present that shows its last.
function roll_in(log_entries) {
    const entries = log_entries.filter(([, start]) => start >= drag);
    const frames = entries.filter(([what]) => what === 'frame').map(([, start]) => start);
    const turns = frames.map(() => 0);
    let i = 0;
    for (const [what, start] of entries) {
        if (what !== 'turn') continue;
        while (i + 1 < frames.length && frames[i + 1] <= start) i++;
        turns[i]++;
    }
    const first = turns.findIndex((count) => count >= 2);
    const last = first + 75;
    if (first < 0 || last + 1 >= frames.length) return null;
    const shown = entries.find(([what, start]) => what === 'swap' && start >= frames[last]);
    if (!shown) return null;
    return {time: shown[2] - frames[first], presents: entries.filter(([what, start]) =>
        what === 'swap' && start >= frames[first] && start <= shown[1]).length};
}
{
    const roll = await wait_for('the roll\'s last frame shown', roll_in);
    results['a roll (s)'] = roll.time;
    results['presents during the roll'] = roll.presents;
}

await sleep(2000);
const cpu_before = browser_cpu(pid);
const renderer_before = renderer_cpu(pid);
const still_from = Date.now();
await sleep(10000);
const still_for = (Date.now() - still_from) / 1000;
results['the page\'s renderer, the game in it, while still (% of a core)'] = 100 * (renderer_cpu(pid) - renderer_before) / still_for;
results['the whole browser while still (% of a core)'] = 100 * (browser_cpu(pid) - cpu_before) / still_for;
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
