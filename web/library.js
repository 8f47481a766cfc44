// The functions the program calls on the page (app/web_host.cpp declares them). The terminal and
// the page's panels are Module.tivaHost, which page.js passes in; the files kept in the browser's
// IndexedDB are handled here, next to Emscripten's file system.

mergeInto(LibraryManager.library, {
  // The folder kept in IndexedDB: every change under it is stored, and the panel lists the data
  // directory, which Install may put elsewhere.
  $TivaStore__deps: ['$FS', '$IDBFS'],
  $TivaStore: {
    root: '',
    dataDirectory: '',
    seen: null,
    syncing: false,
    again: false,

    // A path, modification time and size for each entry: it changes with every write, rename
    // and removal.
    fingerprint: function() {
      var parts = [];
      var walk = function(dir, deep) {
        var names;
        try {
          names = FS.readdir(dir);
        } catch (e) {
          return;
        }
        names.sort();
        for (var i = 0; i < names.length; ++i) {
          if (names[i] === '.' || names[i] === '..') continue;
          var path = dir + '/' + names[i];
          var stat = FS.stat(path);
          parts.push(path + ':' + stat.mtime.getTime() + ':' + stat.size);
          if (deep && FS.isDir(stat.mode)) walk(path, true);
        }
      };
      walk(TivaStore.root, true);
      if (TivaStore.dataDirectory.indexOf(TivaStore.root + '/') !== 0) {
        walk(TivaStore.dataDirectory, false);
      }
      return parts.join('\n');
    },

    // Stores what changed since the last look, and tells the page; one store at a time.
    check: function() {
      var now = TivaStore.fingerprint();
      if (now === TivaStore.seen) return;
      TivaStore.seen = now;
      TivaStore.store();
      Module.tivaHost.filesChanged();
    },
    store: function() {
      if (TivaStore.syncing) {
        TivaStore.again = true;
        return;
      }
      TivaStore.syncing = true;
      Module.tivaHost.storing(true);
      FS.syncfs(false, function(error) {
        TivaStore.syncing = false;
        if (error) Module.tivaHost.storeFailed(String(error));
        if (TivaStore.again) {
          TivaStore.again = false;
          TivaStore.store();
        } else {
          Module.tivaHost.storing(false);
        }
      });
    },
    // The files of the data directory, for the panel.
    list: function() {
      var files = [];
      var dir = TivaStore.dataDirectory;
      var names = [];
      try {
        names = FS.readdir(dir);
      } catch (e) {
        return files;
      }
      for (var i = 0; i < names.length; ++i) {
        if (names[i].charAt(0) === '.') continue;
        var stat = FS.stat(dir + '/' + names[i]);
        if (FS.isFile(stat.mode)) files.push({ name: names[i], size: stat.size });
      }
      files.sort(function(a, b) { return a.name < b.name ? -1 : a.name > b.name ? 1 : 0; });
      return files;
    },
    read: function(name) {
      return FS.readFile(TivaStore.dataDirectory + '/' + name);
    },
    // A file brought in from outside; the caller has checked the name.
    write: function(name, bytes) {
      FS.writeFile(TivaStore.dataDirectory + '/' + name, bytes);
      TivaStore.check();
    },
    // Runs `tiva --export=FORMAT` on a file of the data directory: the output, or an Error
    // carrying what the export said.
    exportFile: function(name, format) {
      var out = '/tmp/tiva-export';
      // Called straight, not through ccall: the program is asleep in a wait, and ccall would take
      // this call for the end of that wait.
      var stack = stackSave();
      var code;
      try {
        code = _tiva_export(allocateUTF8OnStack(format),
                            allocateUTF8OnStack(TivaStore.dataDirectory + '/' + name),
                            allocateUTF8OnStack(out));
      } finally {
        stackRestore(stack);
      }
      var bytes = FS.readFile(out);
      FS.unlink(out);
      if (code !== 0) throw new Error(new TextDecoder().decode(bytes).trim());
      return bytes;
    },
  },

  // Mounts the folder kept in IndexedDB at `path` and fills it with what was stored.
  tiva_host_mount__deps: ['$TivaStore'],
  tiva_host_mount: function(pathPointer) {
    var path = UTF8ToString(pathPointer);
    return Asyncify.handleSleep(function(wakeUp) {
      FS.mkdirTree(path);
      FS.mount(IDBFS, {}, path);
      TivaStore.root = path;
      Module.tivaHost.attach(TivaStore);
      FS.syncfs(true, function(error) {
        if (error) Module.tivaHost.storeFailed(String(error));
        TivaStore.seen = TivaStore.fingerprint();
        wakeUp(error ? 0 : 1);
      });
    });
  },

  tiva_host_write: function(pointer, length) {
    Module.tivaHost.write(HEAPU8.slice(pointer, pointer + length));
  },
  tiva_host_take_input: function(pointer, capacity) {
    return Module.tivaHost.takeInput(HEAPU8, pointer, capacity);
  },
  tiva_host_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      Module.tivaHost.wait(ms, wakeUp);
    });
  },
  tiva_host_now: function() {
    return performance.now();
  },
  tiva_host_columns: function() {
    return Module.tivaHost.columns();
  },
  tiva_host_rows: function() {
    return Module.tivaHost.rows();
  },
  tiva_host_print: function(titlePointer, textPointer, length) {
    var text = new TextDecoder().decode(HEAPU8.subarray(textPointer, textPointer + length));
    Module.tivaHost.print(UTF8ToString(titlePointer), text);
  },
  // Called whenever the program is about to wait: what it did to the files is stored now.
  tiva_host_state__deps: ['$TivaStore'],
  tiva_host_state: function(unsaved, directoryPointer) {
    var directory = UTF8ToString(directoryPointer);
    var moved = directory !== TivaStore.dataDirectory;
    TivaStore.dataDirectory = directory;
    TivaStore.check();
    Module.tivaHost.state(!!unsaved, moved);
  },
});
