// The browser build in a real browser (Debian's Chromium, headless, software WebGL): the page loads
// its content, the boot runs to the level, a touch held on the road starts the run and the hands
// snatch the runner's bottle; the screenshot shows the level with its HUD; the console has no error.
// The run's recording, replayed by the native build headless, ends in the same state (the digest
// of the state dump the page reports). The saved progress comes back after a reload, also after one
// in the middle of writing it back to the browser's storage.
//
// Run by tools/web-test, which gives the folders: WEB_DIR (the page, from tools/web-build), NATIVE
// (the native bottlesnatch), SHOTS (where the screenshot goes) and NODE_MODULES (puppeteer-core).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { after, before, test } from 'node:test';

const puppeteer = createRequire(join(process.env.NODE_MODULES, 'x.js'))('puppeteer-core');
const webDir = process.env.WEB_DIR;
const native = process.env.NATIVE;
const shots = process.env.SHOTS;
const seed = 3;
// Screen pixels from the bottom-left, as the game counts them on the 720 x 1280 canvas: low on the
// road, in the middle, where a held touch sends both hands straight ahead.
const touch = {x: 360, y: 333};

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream'};
let server, browser, address;

before(async () => {
    server = createServer((request, response) => {
        const asked = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
        const path = asked === '/' ? '/index.html' : asked;
        try {
            const body = readFileSync(join(webDir, path));
            response.writeHead(200, {'Content-Type': types[extname(path)] || 'application/octet-stream'});
            response.end(body);
        } catch {
            response.writeHead(404);
            response.end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    address = `http://127.0.0.1:${server.address().port}/`;
    browser = await puppeteer.launch({
        executablePath: '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
    });
});

after(async () => {
    await browser?.close();
    server?.close();
});

/// A page at the game's address in a browser context of its own (empty storage), its console and
/// errors collected.
async function openGame() {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 540, height: 960, isMobile: true, hasTouch: true});
    const console = [];
    page.on('console', (message) => console.push({type: message.type(), text: message.text()}));
    page.on('pageerror', (error) => console.push({type: 'error', text: error.message}));
    await page.goto(`${address}?seed=${seed}`);
    return {context, page, console};
}

async function waitForLine(console, pattern, seconds) {
    for (let waited = 0; waited < seconds * 10; ++waited) {
        const line = console.find((entry) => pattern.test(entry.text));
        if (line) return line.text;
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.fail(`no console line like ${pattern} within ${seconds} s; the console:\n${console.map((e) => e.text).join('\n')}`);
}

const errorsOf = (console) => console.filter((entry) => entry.type === 'error').map((entry) => entry.text);

/// The share of pixels in the rows [top, bottom) of a PNG that pass a test, decoded by the page.
async function shareOfPixels(page, png, top, bottom, test) {
    return page.evaluate(async (base64, top, bottom, testSource) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + base64;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const rows = Math.round(image.height * bottom) - Math.round(image.height * top);
        const data = context.getImageData(0, Math.round(image.height * top), image.width, rows).data;
        const passes = new Function('r', 'g', 'b', 'return ' + testSource);
        let count = 0;
        for (let i = 0; i < data.length; i += 4) if (passes(data[i], data[i + 1], data[i + 2])) ++count;
        return count / (data.length / 4);
    }, Buffer.from(png).toString('base64'), top, bottom, test);
}

function findComponents(dump, type) {
    const found = [];
    const walk = (object) => {
        for (const component of object.components || []) if (component.type === type) found.push(component);
        for (const child of object.children || []) walk(child);
    };
    for (const scene of dump.scenes) for (const object of scene.objects) walk(object);
    return found;
}

test('a touch held on the road snatches the bottle, and the headless replay of the run ends in the same state', async () => {
    const {context, page, console} = await openGame();
    await waitForLine(console, /#Show: ScreenGame/, 60);
    const canvas = await page.$eval('#canvas', (c) => {
        const box = c.getBoundingClientRect();
        return {left: box.left, top: box.top, width: box.width, height: box.height, pixels: [c.width, c.height]};
    });
    assert.deepEqual(canvas.pixels, [720, 1280]);
    assert.equal(Math.round(canvas.height), 960, 'the canvas fills the portrait window');
    assert.equal(Math.round(canvas.width), 540);
    await new Promise((resolve) => setTimeout(resolve, 1000));

    const at = {x: canvas.left + (touch.x / 720) * canvas.width, y: canvas.top + (1 - touch.y / 1280) * canvas.height};
    await page.touchscreen.touchStart(at.x, at.y);
    // Held for at least 60 frames (a frame is one animation frame of the page): a second of game
    // time however slowly the software renderer draws, where the hands need two thirds of one.
    await Promise.all([new Promise((resolve) => setTimeout(resolve, 2000)), page.evaluate(() => new Promise((resolve) => {
        let frames = 0;
        const count = () => (++frames >= 60 ? resolve() : requestAnimationFrame(count));
        requestAnimationFrame(count);
    }))]);
    const png = await page.screenshot({path: join(shots, 'browser-level.png')});
    await page.evaluate(() => Module._EndRun());
    const ended = await waitForLine(console, /Run ended with code/, 30);
    await page.touchscreen.touchEnd();

    assert.match(ended, /code 0;/);
    assert.deepEqual(errorsOf(console), [], 'the console has no error');
    // The level behind the HUD: the road's grey in the lower half, the level counter's orange mark on top.
    const road = await shareOfPixels(page, png, 0.5, 0.9, 'r > 70 && r < 140 && Math.abs(r - g) < 15 && b >= r && b - r < 35');
    const counter = await shareOfPixels(page, png, 0, 0.15, 'r > 220 && g > 100 && g < 180 && b < 90');
    assert.ok(road > 0.3, `the road covers ${road} of the lower half`);
    assert.ok(counter > 0.003, `the level counter's current level covers ${counter} of the HUD's strip`);

    const read = (file) => page.evaluate((path) => FS.readFile(path, {encoding: 'utf8'}), file);
    const dumpText = await read('/run/dump.json');
    const hands = findComponents(JSON.parse(dumpText), 'HandsController');
    assert.equal(hands.length, 1);
    assert.equal(hands[0]._isWaitingForStart, false, 'the touch started the run');
    assert.equal(hands[0]._hasBottle, true, 'the hands hold the snatched bottle');

    const folder = mkdtempSync(join(tmpdir(), 'bottlesnatch-web-'));
    writeFileSync(join(folder, 'recording.json'), await read('/run/recording.json'));
    const replay = spawnSync(native, ['--headless', '--input', join(folder, 'recording.json'), '--data-dir', join(folder, 'data'),
                                      '--dump-state', join(folder, 'dump.json'), '--log-level', 'warning'], {encoding: 'utf8'});
    assert.equal(replay.status, 0, replay.stderr);
    const replayed = readFileSync(join(folder, 'dump.json'), 'utf8');
    const digest = createHash('sha256').update(replayed).digest('hex');
    const browserDigest = ended.match(/sha256 ([0-9a-f]{64})/)[1];
    if (digest !== browserDigest) {
        writeFileSync(join(folder, 'browser-dump.json'), dumpText);
        assert.fail(`the headless replay ends elsewhere: compare ${folder}/dump.json with ${folder}/browser-dump.json`);
    }
    assert.equal(createHash('sha256').update(dumpText).digest('hex'), browserDigest, 'the digest is the dump\'s');
    await context.close();
});

/// The session file as the game sees it, once the write-backs to the browser's storage are done.
async function storedSession(page) {
    await page.waitForFunction(() => Module.webStorage && FS.analyzePath('/bottlesnatch/session.json').exists &&
                                     Module.webStorage.saved > 0 && !Module.webStorage.busy);
    return page.evaluate(() => ({
        session: JSON.parse(FS.readFile('/bottlesnatch/session.json', {encoding: 'utf8'})),
        files: FS.readdir('/bottlesnatch'),
    }));
}

test('the saved progress comes back after a reload, also after one in the middle of writing it back', async () => {
    const {context, page, console} = await openGame();
    // Starts the game, ends the run (which saves the session) and reads what was stored.
    const playOnce = async () => {
        await waitForLine(console, /#Show: ScreenGame/, 60);
        await page.evaluate(() => Module._EndRun());
        await waitForLine(console, /Run ended/, 30);
        assert.deepEqual(errorsOf(console), [], 'the console has no error');
        console.length = 0;
        return storedSession(page);
    };
    assert.equal((await playOnce()).session.LaunchedCount, 1);
    await page.reload();
    assert.equal((await playOnce()).session.LaunchedCount, 2, 'the second start counts on from the stored session');

    // This time the page reloads as soon as the save's write-back is under way.
    await page.reload();
    await waitForLine(console, /#Show: ScreenGame/, 60);
    const navigation = page.waitForNavigation();
    await page.evaluate(() => {
        Module._EndRun();
        const reloadWhenBusy = () => (Module.webStorage.busy ? location.reload() : setTimeout(reloadWhenBusy, 0));
        reloadWhenBusy();
    });
    await navigation;
    console.length = 0;
    const after = await playOnce();
    // The third session (3) if its write-back got through, else the second one (2), counted on once.
    assert.ok([3, 4].includes(after.session.LaunchedCount), `launched ${after.session.LaunchedCount} times`);
    assert.ok(!after.files.includes('session.json.corrupt'), after.files.join(' '));
    await context.close();
});
