// The page's offline copy: the files of one build, kept in a cache named after
// the build. A new build is fetched whole into its own cache while the old one
// goes on serving; it takes over once no page of the old build is open, and the
// old cache is then deleted, so a page never mixes files of two builds.
// web/finish_page.py fills in the build's name and files.
const BUILD = 'threerooms-@BUILD@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  // Revalidated with the server: what the first load just fetched is not sent again.
  event.waitUntil(caches.open(BUILD).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('threerooms-') && name !== BUILD)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's options are in its query string: any of them is the same page.
  event.respondWith(caches.open(BUILD)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
