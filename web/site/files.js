// The player's own level files in the page: the level editor's Upload opens the browser's file picker and
// hands the chosen file to the game, which reads and checks it before anything is kept in the data
// directory; Download hands a file of the data directory out as a download under its name.
const staged = '/tmp/bracken-upload.json';

// Asks for one file of the kinds in `accept`; the game is given a copy of it (cut just past `maxBytes`, so
// a file too large is named so by the game without the page reading it all).
function pick(accept, maxBytes) {
  const input = document.createElement('input');
  input.type = 'file';
  input.accept = accept;
  input.style.display = 'none';
  const done = () => input.remove();
  input.addEventListener('cancel', done);
  input.addEventListener('change', async () => {
    const file = input.files && input.files[0];
    done();
    if (!file) {
      return;
    }
    try {
      const bytes = new Uint8Array(await file.slice(0, maxBytes + 1).arrayBuffer());
      FS.writeFile(staged, bytes);
    } catch (e) {
      console.warn('The chosen file could not be read: ' + (e && e.message ? e.message : e));
      return;
    }
    Module.ccall('bm_file_chosen', null, ['string', 'string'], [staged, file.name]);
  });
  document.body.appendChild(input);
  input.click();
}

// Downloads `file` (a name in the data directory) as `name`.
function offer(file, name) {
  const bytes = window.bracken && window.bracken.readData(file);
  if (!bytes) {
    console.warn('No file ' + file + ' in the data directory to download');
    return;
  }
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/json' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  // The browser has the file once the download started; the address is let go a while after.
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

globalThis.brackenFiles = { pick, offer };
