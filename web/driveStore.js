// Drive C of the site's pages, kept in the browser's storage for the site: one IndexedDB record
// per file, which each DOS file service of the program reads or changes at the moment the
// program calls it (host/web/BrowserDosDrive.cpp makes those calls), so that every page of the
// site sees what any of them stored last, as two programs on one folder do. Every change is one
// transaction, whole or not there at all: a rename or a replace never leaves half of itself.
// Across the site's pages a save holds the drive's lock (Web Locks) from its first step to its
// replace, and a file brought in waits for it. While a change is on its way to the storage the
// page asks before it is closed.
// Load it before doshost.js, which uses it as window.DriveStore.
'use strict';

window.DriveStore = (function () {
  // The database and the record form in which emscripten's IDBFS kept drive C in earlier pages
  // of the site: the key is the file's path under /dosc, the value {timestamp, mode, contents}.
  // They are kept, so that what was stored before is found.
  const databaseName = '/dosc', storeName = 'FILE_DATA', databaseVersion = 21;
  const root = '/dosc';
  const fileMode = 0o100666, folderMode = 0o040777, typeBits = 0o170000;
  const lockName = 'doshost drive C';
  const heldPrefix = 'doshost drive C held ';
  // How long an answer of the storage may take before the drive counts as not ready, so that a
  // storage that stopped answering never freezes the program.
  const openTimeoutMs = 10000, transactionTimeoutMs = 10000;

  // How an operation ended; host/web/BrowserDosDrive.cpp has the same numbers.
  const status = {
    ok: 0, notFound: 1, pathNotFound: 2, exists: 3, denied: 4, full: 5, writeFault: 6,
    readFault: 7, notReady: 8, changed: 9,
  };

  // --- the connection ------------------------------------------------------------------------

  let connection = null; // a promise of the open database (null when none could be opened)

  function openDatabase() {
    return new Promise((resolve) => {
      let request;
      try {
        request = window.indexedDB ? indexedDB.open(databaseName, databaseVersion) : null;
      } catch (e) {
        request = null; // a browser that keeps no storage for this page (an opaque origin)
      }
      if (!request) {
        resolve(null);
        return;
      }
      let settled = false;
      const settle = (db) => {
        if (settled) {
          if (db) db.close(); // came after its time: not used
          return;
        }
        settled = true;
        clearTimeout(timer);
        resolve(db);
      };
      const timer = setTimeout(() => settle(null), openTimeoutMs);
      request.onupgradeneeded = () => {
        const db = request.result;
        const store = db.objectStoreNames.contains(storeName)
          ? request.transaction.objectStore(storeName) : db.createObjectStore(storeName);
        if (!store.indexNames.contains('timestamp'))
          store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => {
        const db = request.result;
        // The browser closes the connection when the site's storage is cleared or fails; the
        // next call opens a new one. A newer page that must change the database's form gets it.
        db.onclose = () => {
          forget(db);
          if (onLost) onLost();
        };
        db.onversionchange = () => {
          db.close();
          forget(db);
        };
        settle(db);
      };
      request.onerror = (e) => {
        e.preventDefault();
        settle(null);
      };
    });
  }

  let current = null; // the database the connection promise gave
  let onLost = null;  // told when the browser took the open database away
  function forget(db) {
    if (current === db) {
      current = null;
      connection = null;
    }
  }

  function database() {
    if (!connection) {
      connection = openDatabase().then((db) => {
        current = db;
        if (!db) connection = null; // tried again by the next call (a Retry)
        return db;
      });
    }
    return connection;
  }

  // Whether the storage can be opened at all; the page says so before the user works.
  async function available() {
    return (await database()) !== null;
  }

  // --- transactions --------------------------------------------------------------------------

  function request(req) {
    return new Promise((resolve, reject) => {
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error); // the transaction's abort tells the failure
    });
  }

  function failureOf(error, writing) {
    if (error && error.name === 'QuotaExceededError') return status.full;
    return writing ? status.writeFault : status.readFault;
  }

  // Writes under way, and whether a save of this page has stored any data that its replace has
  // not yet put in place: the page asks before it is closed meanwhile.
  let writesUnderWay = 0;
  let saveWritten = false;
  function askBeforeClosing(e) {
    e.preventDefault();
    e.returnValue = '';
  }
  let guarded = false;
  function guard() {
    const wanted = writesUnderWay > 0 || saveWritten;
    if (wanted === guarded) return;
    guarded = wanted;
    // Only while needed: a page with the handler may not be kept for the Back button.
    if (wanted) window.addEventListener('beforeunload', askBeforeClosing);
    else window.removeEventListener('beforeunload', askBeforeClosing);
  }

  // A change the page has promised but not yet begun (a file brought in that waits for a save):
  // the page asks before it is closed meanwhile too. The function given back ends it.
  function promiseChange() {
    ++writesUnderWay;
    guard();
    let ended = false;
    return () => {
      if (ended) return;
      ended = true;
      --writesUnderWay;
      guard();
    };
  }

  // Runs work(store) in one transaction. The answer is work's once the transaction has
  // completed (a change: once it is stored, durably), else the status of the failure. work
  // answers {status, ...}; a change that answers other than ok is undone.
  async function transact(writing, work) {
    if (writing) {
      ++writesUnderWay;
      guard();
    }
    try {
      for (let attempt = 0; attempt < 2; ++attempt) {
        const db = await database();
        if (!db) return { status: status.notReady };
        let tx;
        try {
          tx = writing ? db.transaction(storeName, 'readwrite', { durability: 'strict' })
            : db.transaction(storeName, 'readonly');
        } catch (e) {
          // The browser closed the connection (the site's storage was cleared): once more with
          // a new one.
          forget(db);
          continue;
        }
        return await run(tx, writing, work);
      }
      return { status: status.notReady };
    } finally {
      if (writing) {
        --writesUnderWay;
        guard();
      }
    }
  }

  function run(tx, writing, work) {
    return new Promise((resolve) => {
      let answer = null, timedOut = false;
      const timer = setTimeout(() => {
        timedOut = true;
        try {
          tx.abort();
        } catch (e) { /* it ended meanwhile */ }
      }, transactionTimeoutMs);
      tx.oncomplete = () => {
        clearTimeout(timer);
        resolve(answer || { status: status.ok });
      };
      tx.onabort = () => {
        clearTimeout(timer);
        if (timedOut) resolve({ status: status.notReady });
        else if (answer && answer.status !== status.ok) resolve(answer);
        else resolve({ status: failureOf(tx.error, writing) });
      };
      work(tx.objectStore(storeName)).then((result) => {
        answer = result;
        if (result.status === status.ok || !writing) return;
        try {
          tx.abort();
        } catch (e) { /* it ended, having changed nothing */ }
      }, () => {
        try {
          tx.abort();
        } catch (e) { /* aborted already */ }
      });
    });
  }

  // --- names ---------------------------------------------------------------------------------

  const dosUpper = (name) => name.replace(/[a-z]/g, (c) => c.toUpperCase());
  const isFolder = (value) => !!value && (value.mode & typeBits) === (folderMode & typeBits);
  const parentOf = (key) => key.slice(0, key.lastIndexOf('/'));
  const nameOf = (key) => key.slice(key.lastIndexOf('/') + 1);

  // The stored key that a key stands for: itself when stored, else the first (in sorted order,
  // so the choice is stable) that differs from it only in case; null when none does.
  function storedKey(keys, key) {
    if (keys.includes(key)) return key;
    const wanted = dosUpper(key);
    const found = keys.filter((k) => typeof k === 'string' && dosUpper(k) === wanted).sort();
    return found.length ? found[0] : null;
  }

  // A version of a record: changes with every write, so that a page can tell that a file it
  // read was changed by another page since. Records IDBFS wrote have their time instead.
  let writes = 0;
  const newVersion = () => `${Date.now().toString(36)}.${(++writes).toString(36)}.` +
    Math.floor(Math.random() * 2 ** 32).toString(36);
  const versionOf = (value) => (!value ? '' : value.version ||
    (value.timestamp instanceof Date ? 't' + value.timestamp.getTime() : 't'));

  // Whether the folder of a key is there (the root always is).
  async function folderThere(store, keys, key) {
    const folder = parentOf(key);
    if (folder === root) return true;
    const at = storedKey(keys, folder);
    return !!at && isFolder(await request(store.get(at)));
  }

  // --- the DOS file services -----------------------------------------------------------------

  // The key a path of the drive ("DOS/X.TXT", the names of a DOS path, "" for the root) stands
  // for; a missing last name gets the key of newName, the name DOS stores for a new file.
  function resolve(path, newName) {
    return transact(false, async (store) => {
      const keys = await request(store.getAllKeys());
      const names = path ? path.split('/') : [];
      let at = root, folder = true, value;
      for (let i = 0; i < names.length; ++i) {
        if (!folder) return { status: status.pathNotFound };
        const found = storedKey(keys, at + '/' + names[i]);
        if (!found) {
          if (i + 1 < names.length) return { status: status.pathNotFound };
          return { status: status.ok, key: at + '/' + newName, exists: false, folder: false };
        }
        at = found;
        value = await request(store.get(at));
        folder = isFolder(value);
      }
      return { status: status.ok, key: at, exists: true, folder, version: versionOf(value) };
    });
  }

  // The file's bytes and version.
  function read(key) {
    return transact(false, async (store) => {
      const at = storedKey(await request(store.getAllKeys()), key);
      const value = at ? await request(store.get(at)) : undefined;
      if (!value) return { status: status.notFound };
      if (isFolder(value)) return { status: status.denied };
      return { status: status.ok, contents: value.contents || new Uint8Array(0),
               version: versionOf(value) };
    });
  }

  // Stores a file's bytes. options: exclusive (only if no file has the name: the unique file),
  // unique (the file is one of the program's own unique files, until it is renamed or replaced),
  // expected (the version the caller read: the write is refused with changed when another page
  // wrote the file since, '' standing for no file).
  function write(key, contents, options = {}) {
    return transact(true, async (store) => {
      const keys = await request(store.getAllKeys());
      const at = storedKey(keys, key);
      if (at && options.exclusive) return { status: status.exists };
      if (!(await folderThere(store, keys, key))) return { status: status.pathNotFound };
      const old = at ? await request(store.get(at)) : undefined;
      if (isFolder(old)) return { status: status.denied };
      if (options.expected !== undefined && options.expected !== versionOf(old))
        return { status: status.changed };
      const value = { timestamp: new Date(), mode: fileMode, contents, version: newVersion() };
      if (options.unique || (old && old.unique)) value.unique = true;
      await request(store.put(value, at || key));
      if (locked && contents.length > 0) saveWritten = true;
      return { status: status.ok, version: value.version };
    });
  }

  // Removes a file; with onlyUnique only one of the program's unique files (else: notFound).
  function remove(key, onlyUnique = false) {
    return transact(true, async (store) => {
      const at = storedKey(await request(store.getAllKeys()), key);
      const value = at ? await request(store.get(at)) : undefined;
      if (!value || (onlyUnique && !value.unique)) return { status: status.notFound };
      if (isFolder(value)) return { status: status.denied };
      await request(store.delete(at));
      return { status: status.ok };
    });
  }

  // Gives a file another name in one step. options: replace (a file of that name is replaced,
  // keeping its name's case; else the move is refused), expected (as for write, of the file
  // replaced). The file is no unique file of the program's any more: its name is its own.
  function move(fromKey, toKey, options = {}) {
    return transact(true, async (store) => {
      const keys = await request(store.getAllKeys());
      const from = storedKey(keys, fromKey);
      const value = from ? await request(store.get(from)) : undefined;
      if (!value) return { status: status.notFound };
      if (isFolder(value)) return { status: status.denied };
      const to = storedKey(keys, toKey);
      if (to === from) return { status: status.ok };
      if (!(await folderThere(store, keys, toKey))) return { status: status.pathNotFound };
      const old = to ? await request(store.get(to)) : undefined;
      if (to && (!options.replace || isFolder(old))) return { status: status.denied };
      if (options.expected !== undefined && options.expected !== versionOf(old))
        return { status: status.changed };
      delete value.unique;
      await request(store.put(value, to || toKey));
      await request(store.delete(from));
      if (locked) saveWritten = true;
      return { status: status.ok, version: versionOf(value) };
    });
  }

  // The entries of a folder: [{name, folder, unique}].
  function list(folderKey) {
    return transact(false, async (store) => {
      if (folderKey !== root) {
        const value = await request(store.get(folderKey));
        if (!isFolder(value)) return { status: status.pathNotFound };
      }
      const range = IDBKeyRange.bound(folderKey + '/', folderKey + '/\uffff');
      const [keys, values] = await Promise.all([request(store.getAllKeys(range)),
                                                request(store.getAll(range))]);
      const entries = [];
      keys.forEach((key, i) => {
        if (parentOf(key) !== folderKey) return;
        entries.push({ name: nameOf(key), folder: isFolder(values[i]), unique: !!values[i].unique });
      });
      return { status: status.ok, entries };
    });
  }

  // The bytes the site's storage still takes, as the browser estimates them; null when it
  // cannot tell.
  async function room() {
    try {
      const estimate = await navigator.storage.estimate();
      return Math.max(0, estimate.quota - estimate.usage);
    } catch (e) {
      return null;
    }
  }

  // --- locks ---------------------------------------------------------------------------------

  // Web Locks are the browser's own and end with the page that holds them, as a lock ends with
  // its process. A page served where the browser offers none (plain HTTP from another machine)
  // takes none: its saves then rely on the versions alone (a replace over a file that another
  // page changed since it was read is refused).
  const locks = navigator.locks && typeof navigator.locks.request === 'function'
    ? navigator.locks : null;

  // Takes a lock; the promise gives the function that lets it go. onWait is called when another
  // holder makes it wait; without onWait a lock held elsewhere is not waited for, and the promise
  // gives null.
  function take(name, onWait) {
    return new Promise((resolve) => {
      if (!locks) {
        resolve(() => {});
        return;
      }
      const hold = () => new Promise((release) => resolve(release));
      locks.request(name, { ifAvailable: true }, (lock) => {
        if (lock) return hold();
        if (!onWait) {
          resolve(null);
          return null;
        }
        onWait();
        return locks.request(name, hold);
      }).catch(() => resolve(() => {}));
    });
  }

  let locked = false; // this page holds the drive's lock (one holder at a time)

  // Takes the drive's lock across the site's pages, for one save or one file brought in; the
  // promise gives the function that lets it go.
  async function lock(onWait) {
    const release = await take(lockName, onWait);
    locked = true;
    return () => {
      locked = false;
      saveWritten = false;
      guard();
      release();
    };
  }

  // A unique file of this page, held while it is open: no page's clean-up removes it. False when
  // another page holds the name (its own unique file of that name is open there).
  const heldHere = new Map();
  async function hold(key) {
    const name = heldPrefix + dosUpper(key);
    if (heldHere.has(name)) return false;
    const release = await take(name);
    if (release) heldHere.set(name, release);
    return release !== null;
  }

  function release(key) {
    const name = heldPrefix + dosUpper(key);
    const letGo = heldHere.get(name);
    heldHere.delete(name);
    if (letGo) letGo();
  }

  // Lets go of every unique file this page holds (its program has ended).
  function releaseAll() {
    for (const letGo of heldHere.values()) letGo();
    heldHere.clear();
  }

  // Removes a unique file of the program's that no page holds open; true when it did.
  async function removeUnheld(key) {
    const name = heldPrefix + dosUpper(key);
    if (heldHere.has(name)) return false;
    if (!locks) return (await remove(key, true)).status === status.ok;
    try {
      return await locks.request(name, { ifAvailable: true }, async (lock) =>
        !!lock && (await remove(key, true)).status === status.ok);
    } catch (e) {
      return false;
    }
  }

  return {
    status, root, available, resolve, read, write, remove, move, list, room, lock, hold,
    release, releaseAll, removeUnheld, promiseChange,
    // Whether this page holds the drive's lock (a file brought in then waits for its own save).
    locked: () => locked,
    // onLost() is called when the browser closes the database (the site's storage cleared).
    whenLost: (handler) => { onLost = handler; },
    // For the page: whether it asks before it is closed now.
    guarded: () => guarded,
  };
})();
