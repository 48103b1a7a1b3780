// Runs inside the game's module before main (linked with --pre-js).
// - The page's address gives the game's options: ?scene=Level1&seed=3&seconds=10
//   become --scene Level1 --seed 3 --seconds 10. The trace goes to the console
//   (--trace -), one JSON line per event, where the browser tests read it.
// - Preferences live in /prefs, an IndexedDB-backed folder: read before main
//   starts, written back after every change (rbSavePreferences).
var rbPrefsDir = '/prefs';

Module['arguments'] = Module['arguments'] || (function () {
  var args = ['--prefs', rbPrefsDir + '/prefs.json', '--trace', '-'];
  var query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  query.forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  return args;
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
