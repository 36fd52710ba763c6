// The browser's side of the web platform layer, linked into the program with emscripten's --js-library:
// canvas text, the save cipher, storage syncs, opening pages, the rotation lock, the history entries and
// the solver's worker and the player's files.
mergeInto(LibraryManager.library, {
  $BrackenText: {
    canvas: null,
    context: null,
    picture: null,
    font: function (run) {
      return (run.italic ? 'italic ' : '') + (run.bold ? 'bold ' : '') + run.px + 'px "Averia Sans GWF", sans-serif';
    },
  },

  bm_text_available__deps: ['$BrackenText'],
  bm_text_available: function () {
    if (!BrackenText.context) {
      BrackenText.canvas = document.createElement('canvas');
      BrackenText.context = BrackenText.canvas.getContext('2d', { willReadFrequently: true });
    }
    return BrackenText.context ? 1 : 0;
  },

  // Lines break at '\n' and, with a wrap width, between words (a word keeps its trailing spaces); each
  // line is aligned within the block, glyphs keep their run's colour, as the desktop's layout does.
  bm_text_render__deps: ['$BrackenText'],
  bm_text_render: function (requestPtr) {
    var request = JSON.parse(UTF8ToString(requestPtr));
    var ctx = BrackenText.context;
    var lines = [{ pieces: [], width: 0, ascent: 0, height: 0 }];
    var metricsOf = function (run) {
      ctx.font = BrackenText.font(run);
      var m = ctx.measureText('Hg');
      var ascent = Math.ceil(m.fontBoundingBoxAscent || run.px * 0.93);
      var descent = Math.ceil(m.fontBoundingBoxDescent || run.px * 0.24);
      return { ascent: ascent, height: ascent + descent };
    };
    var grow = function (line, metrics) {
      line.ascent = Math.max(line.ascent, metrics.ascent);
      line.height = Math.max(line.height, metrics.height);
    };
    request.runs.forEach(function (run, index) {
      var metrics = metricsOf(run);
      var parts = run.text.split('\n');
      parts.forEach(function (part, partIndex) {
        var words = part.match(/[^ ]+ *| +/g) || [];
        words.forEach(function (word) {
          var line = lines[lines.length - 1];
          ctx.font = BrackenText.font(run);
          var width = Math.round(ctx.measureText(word).width);
          if (request.wrap > 0 && line.pieces.length > 0 && line.width + width > request.wrap) {
            line = { pieces: [], width: 0, ascent: 0, height: 0 };
            lines.push(line);
          }
          var last = line.pieces[line.pieces.length - 1];
          if (last && last.run === index) {
            last.text += word;
            last.width = Math.round(ctx.measureText(last.text).width);
          } else {
            line.pieces.push({ run: index, text: word, x: line.width, width: width, ascent: metrics.ascent });
            last = line.pieces[line.pieces.length - 1];
          }
          line.width = last.x + last.width;
          grow(line, metrics);
        });
        if (partIndex + 1 < parts.length) {
          grow(lines[lines.length - 1], metrics);  // an empty line keeps its font's height
          lines.push({ pieces: [], width: 0, ascent: 0, height: 0 });
        }
      });
    });
    var width = 0;
    var height = 0;
    lines.forEach(function (line, i) {
      width = Math.max(width, line.width);
      height += Math.round(line.height * (i + 1 < lines.length ? request.spacing : 1));
    });
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
      BrackenText.picture = null;
      return 0;
    }
    var canvas = BrackenText.canvas;
    canvas.width = width;
    canvas.height = height;
    ctx.clearRect(0, 0, width, height);
    ctx.textBaseline = 'alphabetic';
    var top = 0;
    lines.forEach(function (line) {
      var indent = Math.round((width - line.width) * request.align);
      line.pieces.forEach(function (piece) {
        var run = request.runs[piece.run];
        var c = run.rgba;
        ctx.font = BrackenText.font(run);
        ctx.fillStyle = 'rgba(' + Math.round(c[0] * 255) + ',' + Math.round(c[1] * 255) + ',' +
          Math.round(c[2] * 255) + ',' + Math.max(0, Math.min(1, c[3])) + ')';
        ctx.fillText(piece.text, indent + piece.x, top + line.ascent);
      });
      top += Math.round(line.height * request.spacing);
    });
    BrackenText.picture = ctx.getImageData(0, 0, width, height).data;
    return width * 65536 + height;
  },

  bm_text_copy__deps: ['$BrackenText'],
  bm_text_copy: function (out) {
    if (BrackenText.picture) {
      HEAPU8.set(BrackenText.picture, out);
    }
  },

  // Key and IV: PBKDF2-HMAC-SHA1 through the page's audited library (@noble/hashes).
  bm_cipher_pbkdf2: function (password, passwordLength, salt, saltLength, iterations, out, outLength) {
    var lib = globalThis.brackenCipher;
    if (!lib) {
      return 0;
    }
    var key = lib.pbkdf2Sha1(HEAPU8.slice(password, password + passwordLength), HEAPU8.slice(salt, salt + saltLength),
      iterations, outLength);
    HEAPU8.set(key, out);
    key.fill(0);
    return 1;
  },

  // AES-256-CBC with PKCS#7 padding (@noble/ciphers). Returns the output's length, or -1 with the reason
  // in `error`.
  bm_cipher_cbc: function (encrypt, key, iv, input, inputLength, out, error, errorCapacity) {
    var lib = globalThis.brackenCipher;
    try {
      if (!lib) {
        throw new Error('the page has no cipher library');
      }
      var cipher = lib.cbc(HEAPU8.slice(key, key + 32), HEAPU8.slice(iv, iv + 16));
      var data = HEAPU8.slice(input, input + inputLength);
      var result = encrypt ? cipher.encrypt(data) : cipher.decrypt(data);
      HEAPU8.set(result, out);
      var length = result.length;
      result.fill(0);
      return length;
    } catch (e) {
      stringToUTF8(String(e && e.message ? e.message : e), error, errorCapacity);
      return -1;
    }
  },

  // Copies the data directory to IndexedDB; the page reports back through Module.brackenSynced.
  bm_storage_sync: function () {
    if (typeof IDBFS === 'undefined' || !Module.brackenDataMounted) {
      Module.brackenSynced && Module.brackenSynced('the data directory is not kept in IndexedDB');
      return;
    }
    FS.syncfs(false, function (err) {
      Module.brackenSynced && Module.brackenSynced(err ? String(err.message || err.code || err) : '');
    });
  },

  bm_open_url: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  // 0 any, 1 portrait, 2 portrait upside down, 3 landscape left, 4 landscape right; 5 portrait either way,
  // 6 landscape either way. Browsers without the Screen Orientation API, or that lock only in full
  // screen, leave it as it is.
  bm_lock_orientation: function (kind) {
    var names = ['any', 'portrait-primary', 'portrait-secondary', 'landscape-primary', 'landscape-secondary',
      'portrait', 'landscape'];
    var o = screen.orientation;
    if (!o) {
      return;
    }
    if (kind === 0) {
      if (o.unlock) {
        try { o.unlock(); } catch (e) { /* nothing locked */ }
      }
      return;
    }
    if (o.lock) {
      o.lock(names[kind]).catch(function () { /* not allowed outside full screen here */ });
    }
  },

  bm_request_fullscreen: function () {
    var canvas = Module.canvas;
    if (!document.fullscreenElement && canvas && canvas.requestFullscreen) {
      canvas.requestFullscreen().catch(function () { /* refused without a gesture */ });
    } else if (document.fullscreenElement && document.exitFullscreen) {
      document.exitFullscreen().catch(function () {});
    }
  },

  // How many history entries the game stands for now (see main.js).
  bm_history_depth: function (depth) {
    Module.brackenHistoryDepth && Module.brackenHistoryDepth(depth);
  },

  // The game asked to quit: a page cannot close itself, so it goes back past the entries the game keeps.
  bm_leave_page: function () {
    Module.brackenLeave && Module.brackenLeave();
  },

  // The solver's worker (solver-worker.js): questions wait in the page until it says it is ready; its
  // answers, and the word that it failed to start or died, go to the game (bm_solver_received,
  // bm_solver_stopped). A worker that was stopped says nothing more.
  $BrackenSolver: {
    worker: null,
    ready: false,
    waiting: [],
    end: function (worker, why) {
      if (BrackenSolver.worker !== worker) {
        return;
      }
      worker.terminate();
      BrackenSolver.worker = null;
      Module.ccall('bm_solver_stopped', null, ['string'], [why]);
    },
    start: function () {
      var worker = new Worker('solver-worker.js');
      BrackenSolver.worker = worker;
      BrackenSolver.ready = false;
      BrackenSolver.waiting = [];
      worker.onmessage = function (event) {
        var data = event.data || {};
        if (BrackenSolver.worker !== worker) {
          return;
        }
        if (data.ready) {
          BrackenSolver.ready = true;
          BrackenSolver.waiting.forEach(function (m) { worker.postMessage(m); });
          BrackenSolver.waiting = [];
        } else if (typeof data.answer === 'string') {
          Module.ccall('bm_solver_received', null, ['string'], [data.answer]);
        } else {
          BrackenSolver.end(worker, data.stopped !== undefined ? String(data.stopped) : 'it sent what is no answer');
        }
      };
      worker.onerror = function (event) {
        event.preventDefault();
        BrackenSolver.end(worker, event.message || 'it could not be started');
      };
    },
  },

  bm_solver_post__deps: ['$BrackenSolver'],
  bm_solver_post: function (message) {
    var text = UTF8ToString(message);
    if (!BrackenSolver.worker) {
      try {
        BrackenSolver.start();
      } catch (e) {
        console.warn('The solver\'s worker could not be started: ' + e);
        BrackenSolver.worker = null;
        return 0;
      }
    }
    if (BrackenSolver.ready) {
      BrackenSolver.worker.postMessage(text);
    } else {
      BrackenSolver.waiting.push(text);
    }
    return 1;
  },

  bm_solver_stop__deps: ['$BrackenSolver'],
  bm_solver_stop: function () {
    if (BrackenSolver.worker) {
      BrackenSolver.worker.terminate();
      BrackenSolver.worker = null;
    }
  },

  // The player's files (web/site/files.js): the picker for a file of a kind, and a file of the data
  // directory handed out as a download under a name.
  bm_files_pick: function (accept, maxBytes) {
    globalThis.brackenFiles && globalThis.brackenFiles.pick(UTF8ToString(accept), maxBytes);
  },

  bm_files_offer: function (file, name) {
    globalThis.brackenFiles && globalThis.brackenFiles.offer(UTF8ToString(file), UTF8ToString(name));
  },

  bm_first_frame: function () {
    Module.brackenFirstFrame && Module.brackenFirstFrame();
  },
});
