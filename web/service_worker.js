// The page's service worker: keeps one build's files so that the game starts
// with no network, and gives way to a newer build as soon as one is served.
// The web build writes this build's name and files in place of the marks.
const build = "@BUILD@";
const files = [
    @FILES@
];
// Caches belong to the whole server: the name holds the game's folder, so
// that two copies of it on one server leave each other's alone.
const prefix = "picture-cubes " + self.registration.scope + " ";
const name = prefix + build;

self.addEventListener("install", (event) => {
    // Asked of the server, not the browser's own cache, which may still hold
    // a file of the build before.
    event.waitUntil(caches.open(name)
        .then((cache) => cache.addAll(files.map((file) => new Request(file, {cache: "no-cache"}))))
        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys().then((names) => Promise.all(
        names.filter((old) => old.startsWith(prefix) && old !== name).map((old) => caches.delete(old)))));
});

// The kept file, else the network. The folder's own address is the page.
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") return;
    const folder = event.request.url.split(/[?#]/)[0] === self.registration.scope;
    event.respondWith(caches.open(name)
        .then((cache) => cache.match(folder ? "index.html" : event.request, {ignoreSearch: true}))
        .then((kept) => kept || fetch(event.request)));
});
