// The solver's worker: a second copy of the game's program (the same files as the page's), started in its
// solver mode, which builds no window, sound or storage. It answers the page's questions (a level's graph
// to prepare, a hint, a level to prove) one at a time, each as one text in and one text out; it says
// {ready: true} once it can take them, and {stopped: why} when it cannot go on.
let stopped = false;
function stop(why) {
  if (!stopped) {
    stopped = true;
    postMessage({ stopped: String(why) });
    close();
  }
}

self.Module = {
  noInitialRun: true,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onRuntimeInitialized: () => {
    if (Module.ccall('bm_solver_open', 'number', [], []) !== 1) {
      stop('the campaign could not be read');
      return;
    }
    postMessage({ ready: true });
  },
  onAbort: (what) => stop('the program stopped: ' + what),
};

self.onmessage = (event) => {
  if (stopped) {
    return;
  }
  try {
    postMessage({ answer: Module.ccall('bm_solver_answer', 'string', ['string'], [String(event.data)]) });
  } catch (e) {
    stop(e && e.message ? e.message : e);
  }
};

try {
  importScripts('bracken-marches.js');
} catch (e) {
  stop('the program could not be loaded: ' + (e && e.message ? e.message : e));
}
