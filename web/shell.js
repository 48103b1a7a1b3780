// Runs inside the game's module before main (linked with --pre-js).
// - The page's address gives the game's options: ?scene=Level1&seed=3&seconds=10
//   become --scene Level1 --seed 3 --seconds 10. The trace goes to the console
//   (--trace -), one JSON line per event, where the browser tests read it.
//   The desktop's options that make no sense in a page are refused, in the
//   page, rather than ignored; ?pixel-ratio= and ?render-scale= are the
//   page's own (engine/platform/web/web_canvas.h).
// - Preferences live in /prefs, an IndexedDB-backed folder: read before main
//   starts, written back after every change (rbSavePreferences).
var rbPrefsDir = '/prefs';

// What the page does with each option of its address.
var rbGameOptions = { 'scene': 1, 'seed': 1, 'seconds': 1, 'trace-poses': 1, 'debug-overlay': 1 };
var rbPageOptions = { 'pixel-ratio': 'rbPixelRatio', 'render-scale': 'rbRenderScale' };
var rbRefusedOptions = {
  'headless': 'the page always draws the game',
  'input': 'it reads a file, and a page has none to read',
  'record': 'it writes a file, and a page has nowhere to write it',
  'screenshot': 'it writes a file, and a page has nowhere to write it',
  'bench-frames': 'it measures the desktop\'s window',
  'content': 'the page carries its content in its data file',
  'prefs': 'the page keeps its preferences in the browser',
  'trace': 'the page writes the trace to the console',
  'fullscreen': 'the page goes fullscreen on the first tap, where the browser allows it',
  'gles': 'the page always draws with WebGL 2 (OpenGL ES 3.0)',
  'offscreen': 'the page always has a screen',
  'vary-frame-times': 'the page takes its frames from the browser',
  'fps': 'the page draws at the display\'s rate',
  'quiet': 'the page\'s console lines are its trace',
  'verbose': 'it is for headless runs',
  'describe-types': 'it prints and exits',
  'check-content': 'it checks a content folder and exits',
};

(function () {
  if (Module['arguments']) return;
  var args = ['--prefs', rbPrefsDir + '/prefs.json', '--trace', '-'];
  var refused = [];
  var query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  query.forEach(function (value, key) {
    if (rbPageOptions[key]) {
      Module[rbPageOptions[key]] = Number(value);
    } else if (rbGameOptions[key]) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    } else {
      refused.push('?' + key + ': ' + (rbRefusedOptions[key] || 'the game has no such option'));
    }
  });
  Module['arguments'] = args;
  if (refused.length) {
    Module['noInitialRun'] = true;
    var text = 'The page\'s address asks for what the page cannot do. ' + refused.join('; ') + '.';
    if (Module['rbProblem']) Module['rbProblem'](text);
    else console.error(text);
  }
})();

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir(rbPrefsDir);
  FS.mount(IDBFS, {}, rbPrefsDir);
  addRunDependency('rb-prefs');
  FS.syncfs(true, function (err) {
    if (err) console.warn('roombrawl: preferences not read from IndexedDB: ' + err);
    removeRunDependency('rb-prefs');
  });
});

var rbSaving = false, rbSaveAgain = false;
function rbSavePreferences() {
  if (rbSaving) { rbSaveAgain = true; return; }
  rbSaving = true;
  FS.syncfs(false, function (err) {
    rbSaving = false;
    if (err) console.warn('roombrawl: preferences not written to IndexedDB: ' + err);
    else console.log('roombrawl: preferences saved');
    if (rbSaveAgain) { rbSaveAgain = false; rbSavePreferences(); }
  });
}
