// The start's yardstick: the site's page with no program behind it. Its
// canvas is laid on the same device pixels as the surface and painted white
// once, which is the least any page must do to show that white surface;
// then, as the site's page, it says it runs from the next frame.
const ratio = window.devicePixelRatio;
const place = document.getElementById('surface-place').getBoundingClientRect();
const canvas = document.getElementById('surface');
const [left, top] = [Math.round(place.left * ratio), Math.round(place.top * ratio)];
canvas.width = Math.round((place.left + place.width) * ratio) - left;
canvas.height = Math.round((place.top + place.height) * ratio) - top;
canvas.style.width = `${canvas.width / ratio}px`;
canvas.style.height = `${canvas.height / ratio}px`;
canvas.style.left = `${left / ratio - place.left}px`;
canvas.style.top = `${top / ratio - place.top}px`;
const white = new ImageData(new Uint8ClampedArray(canvas.width * canvas.height * 4).fill(255), canvas.width, canvas.height);
canvas.getContext('2d', { alpha: false }).putImageData(white, 0, 0);
requestAnimationFrame(() => {
  document.body.dataset.state = 'running';
});
