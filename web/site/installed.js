// The site kept for use offline and installed as an app: the service worker
// that keeps this build's files (service-worker.js), and the app's own
// window.

// Registers the service worker. The page runs without one all the same (a
// browser that has none, a page that is not a secure context): it only
// keeps the site for the next visit.
export function keepForOffline() {
  navigator.serviceWorker?.register('service-worker.js').catch((error) => {
    console.warn(`Curvillon is not kept for use offline: ${error.message}`);
  });
}

// Whether the page is the installed app's own window (the manifest's
// standalone display), which the page may close, rather than a tab.
export function isAppWindow() {
  return window.matchMedia('(display-mode: standalone)').matches;
}
