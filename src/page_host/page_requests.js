// Page-access library, second part: the page's requests and changes, noted so that the
// program can tell what a submit click sent. It runs inside the same function as
// page_access.js (PageAccessLibrary.cpp joins the two), after it, and shares its names.

    // ---- what a submit click sent ---------------------------------------------------------
    // The page's requests are noted as they begin and end: fetch, XMLHttpRequest and beacon
    // calls, form submissions and the navigations of its documents, each with the window
    // (frame path) that made it, the window a navigation loads, method, address and body.
    // Every document's copy of the library notes into one log, the top window's when the top
    // is of the same origin. The latest requests are kept at all times, so that a request
    // after the click can be told to repeat one made before it (a poll); from the watch on
    // every request is kept until the next watch begins. Script tags, images and other
    // resources are noted as the page's resource timing lists them. Changes of the documents
    // are noted as well (an answer shown in place is known by the page standing still), and
    // the timers that the click's handlers set, which may yet post the record. The program
    // judges from the log what the click sent (nothing is decided here).

    var BODY_LIMIT = 65536;
    // How much of an answer is read (the site's verdict on the record is in its first words),
    // and the types of answer that are read: JSON, scripts (JSONP) and text.
    var ANSWER_LIMIT = 4096;
    var TEXT_ANSWER = /json|javascript|ecmascript|text\//i;
    // The query fields that name the function a JSONP answer calls.
    var JSONP_FIELDS = /^(callback|jsonp|cb|jsoncallback|jsonpcallback)$/i;
    var ENTRY_LIMIT = 2000;
    // The requests kept from before a click, and how much of each body.
    var ASKED_LIMIT = 300;
    var ASKED_BODY_LIMIT = 4096;
    // The longest timer of a click that is followed, in milliseconds.
    var CLICK_TIMER_LIMIT = 10000;
    // The timers of the page's start that the reload before a record waits for: set outside any
    // timer, for at most START_TIMER_LIMIT, before the page's load event or within
    // START_TIMER_WINDOW after it (a slow machine may take longer than that to load the page).
    var START_TIMER_WINDOW = 3000;
    var START_TIMER_LIMIT = 3000;
    var timerDepth = 0, ownTimerDepth = 0;
    var NOTED = '__ffillRequestsNoted';
    var ownLog = null;
    // The console as it was before the page's scripts ran, and the mark of the report that the
    // watched top document leaves (the embedded browser reads it from the console).
    var realConsole = window.console, realConsoleLog = realConsole && realConsole.log;
    var LEFT_MARK = '\u0001ffill-watched-document-left\u0001';

    // The frame indexes from this (the log's) top window down to `w`; null when `w` is not
    // one of its frames.
    function pathOf(w) {
        var path = [];
        try {
            for (var depth = 0; w && w !== window && depth < 32; depth++) {
                var p = w.parent, i = -1;
                if (!p || p === w) return null;
                for (var k = 0; k < p.frames.length; k++) {
                    if (p.frames[k] === w) { i = k; break; }
                }
                if (i < 0) return null;
                path.unshift(i);
                w = p;
            }
        } catch (e) { return null; }
        return w === window ? path : null;
    }

    function newLog() {
        var log = { seq: 0, entries: [], asked: [], watch: null, changedAt: 0, submitting: null,
                    timers: {}, timerRanAt: -1, navigations: 0, open: 0, reading: 0, startTimers: {}, lastBegun: 0 };
        log.now = function () { return window.performance && performance.now ? performance.now() : Date.now(); };
        log.bornAt = log.now();
        log.changedAt = log.now();
        // When the page's load event came; -1 while it is loading.
        log.loadedAt = document.readyState === 'complete' ? log.bornAt : -1;
        if (log.loadedAt < 0) {
            try {
                window.addEventListener('load', function () { if (log.loadedAt < 0) log.loadedAt = log.now(); });
            } catch (e) { log.loadedAt = log.bornAt; }
        }
        // A request begins now: its entry, kept in the log while a watch runs. The page's
        // open fetch and XMLHttpRequest calls are counted at all times.
        log.begin = function (kind, from, target, method, url, body, hasBody) {
            var now = log.now();
            if (url) {
                log.asked.push({ kind: kind, method: method, url: String(url),
                                 body: String(body || '').substring(0, ASKED_BODY_LIMIT), start: now });
                if (log.asked.length > ASKED_LIMIT) log.asked.shift();
            }
            var entry = { id: ++log.seq, kind: kind, from: from, target: target, method: method, url: String(url),
                          body: String(body || '').substring(0, BODY_LIMIT), hasBody: !!hasBody, started: true,
                          start: now, end: -1, status: 0, failure: '', counted: kind === 'script',
                          watched: !!log.watch, answer: '', answerPending: false };
            if (entry.counted) { log.open++; log.lastBegun = now; }
            if (!log.watch) return entry;
            log.entries.push(entry);
            if (log.entries.length > ENTRY_LIMIT) log.entries.shift();
            return entry;
        };
        log.end = function (entry, status, failure) {
            if (!entry || entry.end >= 0) return;
            if (entry.counted) log.open--;
            entry.end = log.now();
            entry.status = typeof status === 'number' && isFinite(status) ? status : 0;
            entry.failure = failure ? String(failure) : '';
        };
        // The open navigation of `w` that began within `ms`, or null.
        log.navigating = function (w, ms) {
            var now = log.now();
            for (var i = log.entries.length - 1; i >= 0; i--) {
                var e = log.entries[i];
                if (e.kind === 'navigation' && e.target === w && e.end < 0 && now - e.start < ms) return e;
            }
            return null;
        };
        // A document finished loading in `w`: the navigations of `w` began and have their answer.
        log.loaded = function (w) {
            for (var i = 0; i < log.entries.length; i++) {
                var e = log.entries[i];
                if (e.kind === 'navigation' && e.target === w) { e.started = true; log.end(e, 0, ''); }
            }
        };
        log.changed = function () { log.changedAt = log.now(); };
        // What JSONP answers called their functions with, by the script's address, until the
        // resource timing tells of the script.
        log.jsonp = {};
        log.jsonpAnswered = function (url, text) {
            for (var i = log.entries.length - 1; i >= 0; i--) {
                var e = log.entries[i];
                if (e.kind === 'other' && e.url === url && !e.answer) { e.answer = text; return; }
            }
            log.jsonp[url] = text;
        };
        // The requests of the workers that the page's documents start come on a channel of
        // the log's own (workerHook), heard from the first worker on: each begins and ends as
        // one of the window that started the worker, at the time the worker made it.
        log.workers = {};
        log.workerEntries = {};
        log.workerScripts = {};
        log.channel = null;
        log.hearWorkers = function () {
            if (log.channel) return log.channel;
            var name = '__ffillRequests' + Math.random().toString(36).slice(2);
            try {
                var timeOrigin = window.performance && performance.timeOrigin;
                var heard = new BroadcastChannel(name);
                heard.onmessage = function (e) {
                    var m = e.data || {}, from = log.workers[m.worker];
                    if (!from) return;
                    var key = m.worker + ':' + m.id, at = timeOrigin ? Math.min(log.now(), m.at - timeOrigin) : log.now();
                    if (m.op === 'begin') {
                        var entry = log.begin('script', from, null, m.method, m.url, m.body, m.hasBody);
                        if (at >= 0) entry.start = at;
                        log.workerEntries[key] = entry;
                    } else if (m.op === 'end') {
                        log.end(log.workerEntries[key], m.status, m.failure);
                        delete log.workerEntries[key];
                    }
                };
                log.channel = name;
            } catch (e) { /* a browser without the channel does not see its workers' requests */ }
            return log.channel;
        };
        return log;
    }

    // Runs first in every worker the page starts (its script then loads as it would): the
    // worker's fetch and XMLHttpRequest calls are told to the page's log on `channel`, and the
    // addresses the worker gives them, and importScripts, are read against the worker's own
    // script address `base` (the worker runs from a blob of the page's origin).
    function workerHook(channel, base, worker) {
        var out = null, seq = 0;
        try { out = new BroadcastChannel(channel); } catch (e) { out = null; }
        var now = function () { return performance.timeOrigin + performance.now(); };
        var tell = function (m) {
            m.worker = worker;
            m.at = now();
            try { if (out) out.postMessage(m); } catch (e) { /* not told */ }
        };
        var resolve = function (url) { try { return new URL(String(url), base).href; } catch (e) { return url; } };
        var text = function (body) {
            try {
                if (body === null || body === undefined) return '';
                if (typeof body === 'string') return body;
                var kind = Object.prototype.toString.call(body);
                if (kind === '[object URLSearchParams]') return body.toString();
                if (kind === '[object FormData]') {
                    var pairs = [];
                    body.forEach(function (v, k) {
                        pairs.push(encodeURIComponent(k) + '=' + encodeURIComponent(typeof v === 'string' ? v : (v && v.name) || ''));
                    });
                    return pairs.join('&');
                }
            } catch (e) { /* not readable */ }
            return '';
        };
        var realFetch = self.fetch;
        if (typeof realFetch === 'function') {
            self.fetch = function (input, init) {
                var id = ++seq, args = Array.prototype.slice.call(arguments);
                var request = typeof Request === 'function' && input instanceof Request ? input : null;
                if (!request) args[0] = resolve(input);
                var method = String((init && init.method) || (request && request.method) || 'GET').toUpperCase();
                var given = !!init && init.body !== undefined && init.body !== null;
                tell({ op: 'begin', id: id, method: method, url: String(request ? request.url : args[0]),
                       body: given ? text(init.body).substring(0, 65536) : '',
                       hasBody: given || (!!request && method !== 'GET' && method !== 'HEAD') });
                var answer = realFetch.apply(this, args);
                Promise.resolve(answer).then(function (r) { tell({ op: 'end', id: id, status: r && r.status, failure: '' }); },
                    function (e) {
                        tell({ op: 'end', id: id, status: 0, failure: e && e.name === 'AbortError' ? '' : String((e && e.message) || e) });
                    });
                return answer;
            };
        }
        var xhr = self.XMLHttpRequest && self.XMLHttpRequest.prototype;
        if (xhr) {
            var realOpen = xhr.open, realSend = xhr.send;
            xhr.open = function (method, url) {
                var args = Array.prototype.slice.call(arguments);
                args[1] = resolve(url);
                this.__ffillOpened = { method: String(method || 'GET').toUpperCase(), url: String(args[1]) };
                return realOpen.apply(this, args);
            };
            xhr.send = function (body) {
                var id = ++seq, opened = this.__ffillOpened || { method: 'GET', url: '' };
                var given = body !== undefined && body !== null;
                tell({ op: 'begin', id: id, method: opened.method, url: opened.url,
                       body: given ? text(body).substring(0, 65536) : '', hasBody: given });
                var request = this;
                var ended = function (failure) { return function () { tell({ op: 'end', id: id, status: request.status, failure: failure }); }; };
                this.addEventListener('load', ended(''));
                this.addEventListener('error', ended('network error'));
                this.addEventListener('timeout', ended('timeout'));
                this.addEventListener('abort', ended(''));
                return realSend.apply(this, arguments);
            };
        }
        if (typeof self.importScripts === 'function') {
            var realImport = self.importScripts;
            self.importScripts = function () {
                return realImport.apply(this, Array.prototype.map.call(arguments, resolve));
            };
        }
    }

    // The script a worker of `w` runs in place of `url`: a blob that hooks the worker's requests
    // (workerHook) and then loads `url`, for a script of the page's own origin; null for any
    // other (a worker of another origin may not start, and keeps the browser's own refusal).
    // A shared worker's blob is made once per address and name, so that the documents of the
    // page that start it share one worker as before.
    function hookedWorkerScript(w, url, options, shared) {
        var log = requestLog();
        if (!log.hearWorkers()) return null;
        var address = absoluteUrl(w, url), origin = '';
        try { origin = new w.URL(address).origin; } catch (e) { return null; }
        if (origin !== w.location.origin || !/^(https?|blob):/.test(address)) return null;
        var module = !!options && typeof options === 'object' && options.type === 'module';
        var name = !options ? '' : typeof options === 'string' ? options : String(options.name || '');
        var key = (shared ? 'shared ' : 'dedicated ') + (module ? 'module ' : '') + address + ' ' + name;
        if (shared && log.workerScripts[key]) return log.workerScripts[key];
        var worker = Math.random().toString(36).slice(2);
        log.workers[worker] = w;
        var source = '(' + workerHook.toString() + ')(' + JSON.stringify(log.channel) + ', ' + JSON.stringify(address)
                     + ', ' + JSON.stringify(worker) + ');\n'
                     + (module ? 'import(' + JSON.stringify(address) + ');\n' : 'importScripts(' + JSON.stringify(address) + ');\n');
        var made = w.URL.createObjectURL(new w.Blob([source], { type: 'text/javascript' }));
        if (shared) log.workerScripts[key] = made;
        return made;
    }

    // The log this copy notes into: the top window's, or its own when the top cannot be reached.
    function requestLog() {
        try {
            var top = window.top;
            if (top !== window && top.__ffill && typeof top.__ffill.requestLog === 'function')
                return top.__ffill.requestLog();
        } catch (e) { /* a top window of another origin */ }
        if (!ownLog) ownLog = newLog();
        return ownLog;
    }

    function absoluteUrl(w, url) {
        try { return new w.URL(String(url), w.location.href).href; } catch (e) { return String(url); }
    }

    function encodePairs(pairs) {
        var out = [];
        for (var i = 0; i < pairs.length; i++)
            out.push(encodeURIComponent(pairs[i][0]) + '=' + encodeURIComponent(pairs[i][1]));
        return out.join('&');
    }

    function formDataPairs(data) {
        var pairs = [];
        data.forEach(function (v, k) { pairs.push([k, typeof v === 'string' ? v : (v && v.name) || '']); });
        return pairs;
    }

    // A request body as text, as far as it can be read at once; a blob, buffer or stream is a
    // body whose text is not known.
    function bodyText(body) {
        try {
            if (body === null || body === undefined) return '';
            if (typeof body === 'string') return body;
            var kind = Object.prototype.toString.call(body);
            if (kind === '[object URLSearchParams]') return body.toString();
            if (kind === '[object FormData]') return encodePairs(formDataPairs(body));
        } catch (e) { /* not readable */ }
        return '';
    }

    // The window a form submission (or link) with `target` loads, seen from `w`: `w` itself, its
    // parent, the top or the frame of that name; null for a new window.
    function targetWindow(w, target) {
        var name = String(target || '').trim(), lower = name.toLowerCase();
        if (!name || lower === '_self') return w;
        if (lower === '_parent') return w.parent;
        if (lower === '_top') return w.top;
        if (lower === '_blank') return null;
        var found = null;
        var frameName = function (parent, f) {
            try { return f.name; } catch (e) { /* another origin: the frame element tells */ }
            try {
                var owners = parent.document.querySelectorAll('iframe, frame');
                for (var k = 0; k < owners.length; k++)
                    if (owners[k].contentWindow === f) return owners[k].getAttribute('name');
            } catch (e) { /* not readable */ }
            return null;
        };
        var walk = function (x, depth) {
            for (var i = 0; !found && depth < 16 && i < x.frames.length; i++) {
                var f = x.frames[i];
                if (frameName(x, f) === name) found = f;
                else walk(f, depth + 1);
            }
        };
        try { walk(w.top, 0); } catch (e) { found = null; }
        return found;
    }

    // What a form submission sends, from the form's attributes (not its properties, which a
    // field named "action" or "method" hides) and the submitter's overrides.
    function formSubmission(form, submitter) {
        var doc = form.ownerDocument, w = doc.defaultView;
        var over = function (name) {
            return submitter && submitter.hasAttribute && submitter.hasAttribute(name) ? submitter.getAttribute(name) : null;
        };
        var methodText = over('formmethod');
        if (methodText === null) methodText = form.getAttribute('method');
        var method = String(methodText || 'get').trim().toUpperCase();
        if (method === 'DIALOG') return null;
        if (method !== 'POST') method = 'GET';
        var action = over('formaction');
        if (action === null) action = form.getAttribute('action');
        var url = absoluteUrl(w, action ? action : doc.URL);
        var target = over('formtarget');
        if (target === null) target = form.getAttribute('target') || '';
        var pairs = [];
        try { pairs = formDataPairs(new w.FormData(form)); } catch (e) { pairs = []; }
        if (submitter && submitter.name) pairs.push([submitter.name, String(submitter.value || '')]);
        var text = encodePairs(pairs);
        if (method === 'GET') {
            try { var u = new w.URL(url); u.search = text; url = u.href; } catch (e) { /* as it is */ }
        }
        // A form without a named control that posts sends an empty body: none.
        return { method: method, url: url, body: method === 'POST' ? text : '', hasBody: method === 'POST' && text !== '',
                 target: targetWindow(w, target) };
    }

    // The first kilobytes of a fetch's answer of a text type (JSON, a script, text), read from a
    // copy of it while the page reads its own, in the charset its type names.
    function readFetchAnswer(entry, response) {
        if (!entry || !entry.watched || !response || typeof response.clone !== 'function') return;
        try {
            var type = String(response.headers.get('content-type') || '');
            if (type && !TEXT_ANSWER.test(type)) return;
            var charset = /charset=["']?([\w-]+)/i.exec(type), decoder;
            try { decoder = new TextDecoder(charset ? charset[1] : 'utf-8'); }
            catch (e) { decoder = new TextDecoder(); }
            var body = response.clone().body;
            if (!body || typeof body.getReader !== 'function') return;
            var reader = body.getReader(), text = '';
            var finish = function () { entry.answer = text.substring(0, ANSWER_LIMIT); entry.answerPending = false; };
            entry.answerPending = true;
            var pump = function () {
                reader.read().then(function (part) {
                    if (part.done) { text += decoder.decode(); finish(); return; }
                    text += decoder.decode(part.value, { stream: true });
                    if (text.length < ANSWER_LIMIT) { pump(); return; }
                    finish();
                    try { reader.cancel(); } catch (e) { /* the page's own copy reads on */ }
                }, finish);
            };
            pump();
        } catch (e) { entry.answerPending = false; }
    }

    // A fetch is answered when the head of its answer comes; the page reads the body after that
    // and only then puts it in place. While the page reads the body of an answer (json(),
    // text() and the like), the read counts in the log's `reading`; it ends in the same turn in
    // which the page's own continuation runs.
    var BODY_READS = ['json', 'text', 'arrayBuffer', 'blob', 'formData'];
    function holdWhileBodyRead(entry, response) {
        if (!entry || !entry.counted || !response) return;
        BODY_READS.forEach(function (name) {
            var real = response[name];
            if (typeof real !== 'function') return;
            try {
                Object.defineProperty(response, name, { configurable: true, writable: true, value: function () {
                    var read = real.apply(this, arguments), log = requestLog();
                    log.reading++;
                    var done = function () { log.reading--; };
                    Promise.resolve(read).then(done, done);
                    return read;
                } });
            } catch (e) { /* the page reads the body unobserved */ }
        });
    }

    // The first kilobytes of an XMLHttpRequest's answer of a text type, as the page got it.
    function readXhrAnswer(entry, request) {
        if (!entry || !entry.watched) return;
        try {
            var type = String(request.getResponseHeader('content-type') || '');
            if (type && !TEXT_ANSWER.test(type)) return;
            var kind = request.responseType;
            if (kind === '' || kind === 'text')
                entry.answer = String(request.responseText || '').substring(0, ANSWER_LIMIT);
            else if (kind === 'json' && request.response !== null)
                entry.answer = JSON.stringify(request.response).substring(0, ANSWER_LIMIT);
        } catch (e) { /* an answer that cannot be read */ }
    }

    // A script tag added while a click is watched whose address names a function of the page
    // for its JSONP answer: what the answer calls the function with is noted.
    function watchJsonp(node) {
        if (!node || node.nodeType !== 1 || tagOf(node) !== 'SCRIPT' || !node.src) return;
        try {
            var w = node.ownerDocument.defaultView, url = new w.URL(node.src), name = null;
            url.searchParams.forEach(function (value, key) { if (!name && JSONP_FIELDS.test(key)) name = value; });
            if (!name || !/^[\w$]+$/.test(name) || typeof w[name] !== 'function' || w[name].__ffillJsonp) return;
            var real = w[name], address = url.href;
            var hooked = function (data) {
                try {
                    var text = typeof data === 'string' ? data : JSON.stringify(data);
                    requestLog().jsonpAnswered(address, String(text || '').substring(0, ANSWER_LIMIT));
                } catch (e) { /* an answer that cannot be written out */ }
                return real.apply(this, arguments);
            };
            hooked.__ffillJsonp = true;
            w[name] = hooked;
        } catch (e) { /* left as the page made it */ }
    }

    // The requests of `w` are noted from now on (once per window).
    function noteRequests(w) {
        try {
            if (!w || w[NOTED]) return;
            Object.defineProperty(w, NOTED, { value: true, configurable: true });
        } catch (e) { return; }

        var realFetch = w.fetch;
        if (typeof realFetch === 'function') {
            w.fetch = function (input, init) {
                var entry = null;
                try {
                    var request = typeof w.Request === 'function' && input instanceof w.Request ? input : null;
                    var method = String((init && init.method) || (request && request.method) || 'GET').toUpperCase();
                    var given = init && init.body !== undefined && init.body !== null;
                    entry = requestLog().begin('script', w, null, method, absoluteUrl(w, request ? request.url : input),
                                               given ? bodyText(init.body) : '',
                                               given || (!!request && method !== 'GET' && method !== 'HEAD'));
                } catch (e) { entry = null; }
                var answer;
                try { answer = realFetch.apply(this, arguments); } catch (e) { requestLog().end(entry, 0, ''); throw e; }
                Promise.resolve(answer).then(function (r) {
                    readFetchAnswer(entry, r);
                    holdWhileBodyRead(entry, r);
                    requestLog().end(entry, r && r.status, '');
                }, function (e) {
                    // A request that the page itself called off is no failure of the server.
                    requestLog().end(entry, 0, e && e.name === 'AbortError' ? '' : String((e && e.message) || e));
                });
                return answer;
            };
        }
        var xhr = w.XMLHttpRequest && w.XMLHttpRequest.prototype;
        if (xhr && typeof xhr.send === 'function' && typeof xhr.open === 'function') {
            var realOpen = xhr.open, realSend = xhr.send;
            xhr.open = function (method, url) {
                try {
                    Object.defineProperty(this, '__ffillOpened', { value: { method: String(method || 'GET').toUpperCase(),
                                                                             url: absoluteUrl(w, url) },
                                                                    configurable: true, writable: true });
                } catch (e) { /* noted without its address */ }
                return realOpen.apply(this, arguments);
            };
            xhr.send = function (body) {
                var opened = this.__ffillOpened || { method: 'GET', url: '' }, request = this;
                var given = body !== undefined && body !== null;
                var entry = requestLog().begin('script', w, null, opened.method, opened.url, given ? bodyText(body) : '', given);
                this.addEventListener('load', function () {
                    readXhrAnswer(entry, request);
                    requestLog().end(entry, request.status, '');
                });
                this.addEventListener('error', function () { requestLog().end(entry, 0, 'network error'); });
                this.addEventListener('timeout', function () { requestLog().end(entry, 0, 'timeout'); });
                this.addEventListener('abort', function () { requestLog().end(entry, 0, ''); });
                try { return realSend.apply(this, arguments); } catch (e) { requestLog().end(entry, 0, ''); throw e; }
            };
        }
        var nav = w.navigator;
        if (nav && typeof nav.sendBeacon === 'function') {
            var realBeacon = nav.sendBeacon;
            // A beacon has no answer the page could see: it has ended once queued.
            nav.sendBeacon = function (url, data) {
                var queued = realBeacon.apply(this, arguments);
                if (queued) {
                    var log = requestLog();
                    log.end(log.begin('beacon', w, null, 'POST', absoluteUrl(w, url), bodyText(data),
                                      data !== undefined && data !== null), 0, '');
                }
                return queued;
            };
        }

        // Dedicated and shared workers the page starts: their requests are the page's. A
        // browser that sees the workers' network itself (the external one, which marks its
        // documents) leaves them as the page made them.
        [['Worker', false], ['SharedWorker', true]].forEach(function (kind) {
            var Real = w[kind[0]];
            if (typeof Real !== 'function' || w.__ffillWorkersWatched === true) return;
            var Hooked = function (url, options) {
                if (!new.target) return Real.apply(this, arguments);
                var args = Array.prototype.slice.call(arguments), made = null;
                try { made = hookedWorkerScript(w, url, options, kind[1]); } catch (e) { made = null; }
                if (made) {
                    try {
                        args[0] = made;
                        return Reflect.construct(Real, args, new.target === Hooked ? Real : new.target);
                    } catch (e) { args[0] = url; /* a policy that forbids blob workers: as the page asked */ }
                }
                return Reflect.construct(Real, args, new.target === Hooked ? Real : new.target);
            };
            Hooked.prototype = Real.prototype;
            try { Object.setPrototypeOf(Hooked, Real); } catch (e) { /* static members not inherited */ }
            try {
                Object.defineProperty(w, kind[0], { value: Hooked, configurable: true, writable: true });
            } catch (e) { /* left as it is */ }
        });

        // Script tags, images and other resources, as the resource timing lists them once they
        // ended (the other kinds are noted above).
        var noted = { fetch: 1, xmlhttprequest: 1, beacon: 1, navigation: 1, iframe: 1, frame: 1 };
        try {
            new w.PerformanceObserver(function (list) {
                var found = list.getEntries();
                for (var i = 0; i < found.length; i++) {
                    var t = found[i];
                    if (noted[t.initiatorType]) continue;
                    var log = requestLog(), entry = log.begin('other', w, null, 'GET', t.name, '', false);
                    if (hasOwn.call(log.jsonp, t.name)) { entry.answer = log.jsonp[t.name]; delete log.jsonp[t.name]; }
                    log.end(entry, t.responseStatus || 0, '');
                }
            }).observe({ type: 'resource', buffered: false });
        } catch (e) { /* a browser without resource timing sees only the other kinds */ }

        // Timers that a click's handlers set (and the timers those set), up to
        // CLICK_TIMER_LIMIT after the click; timers of the page's own loops are not the click's.
        var realSetTimeout = w.setTimeout, realClearTimeout = w.clearTimeout;
        if (typeof realSetTimeout === 'function') {
            w.setTimeout = function (fn, delay) {
                var log = requestLog(), ms = Number(delay) || 0, key = null, now = log.now();
                if (typeof fn !== 'function') return realSetTimeout.apply(this, arguments);
                var own = !!log.watch && (timerDepth === 0 || ownTimerDepth > 0)
                          && now + ms - log.watch.start <= CLICK_TIMER_LIMIT;
                var start = !log.watch && timerDepth === 0 && ms <= START_TIMER_LIMIT
                            && (log.loadedAt < 0 || now - log.loadedAt < START_TIMER_WINDOW);
                var args = Array.prototype.slice.call(arguments);
                args[0] = function () {
                    if (own) { delete log.timers[key]; log.timerRanAt = log.now(); }
                    if (hasOwn.call(log.startTimers, key)) { delete log.startTimers[key]; log.lastBegun = log.now(); }
                    timerDepth++;
                    if (own) ownTimerDepth++;
                    try { return fn.apply(this, arguments); } finally { timerDepth--; if (own) ownTimerDepth--; }
                };
                key = String(realSetTimeout.apply(this, args));
                if (own) log.timers[key] = now + ms;
                if (start) log.startTimers[key] = true;
                return Number(key);
            };
            w.clearTimeout = function (id) {
                var log = requestLog();
                delete log.timers[String(id)];
                delete log.startTimers[String(id)];
                return realClearTimeout.apply(this, arguments);
            };
        }
        // The page's history calls count among its navigations (the engine limits them together).
        var hist = w.history;
        ['pushState', 'replaceState'].forEach(function (name) {
            if (!hist || typeof hist[name] !== 'function') return;
            var real = hist[name];
            hist[name] = function () { requestLog().navigations++; return real.apply(this, arguments); };
        });

        // Form submissions: the form's own (its submit event, unless the page prevents it) and
        // those that scripts make with submit(), which raise no event.
        // A submission counts among the page's navigations; it has begun only once the browser
        // unloads its target (or loads it), which a refused or dropped submission never does.
        var noteSubmission = function (sub) {
            var log = requestLog();
            var target = sub.target || w.top;
            log.navigations++;
            if (!log.navigating(target, 2000)) {
                var entry = log.begin('navigation', w, target, sub.method, sub.url, sub.body, sub.hasBody);
                entry.started = false;
                if (log.refused && log.refused.from === w && log.now() - log.refused.at < 1000) log.end(entry, 0, '');
            }
        };
        // The window a submission loads is watched from now on, so that its unload tells that
        // the submission began (a frame a script wrote, about:blank, has no copy of its own).
        var watchTarget = function (sub) {
            if (sub.target && sub.target !== w) noteRequests(sub.target);
        };
        // A submission of the watched click (at any time after it) into another window - a
        // new one (`_blank`), or one of a name that no frame has (a window of that name, one a
        // script opened for it) - loads in this one instead, so that its post (body and all)
        // is followed: the embedded browser would load a new window's address without its
        // body, and a new window of the external browser is not the one watched. The form's
        // own target comes back once the submission is on its way.
        var intoThisWindow = function (form, submitter, sub) {
            var log = requestLog();
            if (sub.target || !log.watch) return;
            var holder = submitter && submitter.hasAttribute && submitter.hasAttribute('formtarget') ? submitter : form;
            var attr = holder === form ? 'target' : 'formtarget';
            var was = holder.getAttribute(attr);
            holder.setAttribute(attr, '_self');
            sub.target = w;
            realSetTimeout.call(w, function () {
                if (was === null) holder.removeAttribute(attr); else holder.setAttribute(attr, was);
            }, 0);
        };
        w.addEventListener('submit', function (e) {
            var sub = null;
            try { sub = formSubmission(e.target, e.submitter || null); } catch (x) { sub = null; }
            if (!sub) return;
            try { intoThisWindow(e.target, e.submitter || null, sub); } catch (x) { /* as the page made it */ }
            watchTarget(sub);
            var log = requestLog();
            log.submitting = { from: w, sub: sub, at: log.now() };
            // Known once every listener has run.
            w.setTimeout(function () { if (!e.defaultPrevented) noteSubmission(sub); }, 0);
        }, true);
        var formProto = w.HTMLFormElement && w.HTMLFormElement.prototype;
        if (formProto && typeof formProto.submit === 'function') {
            var realSubmit = formProto.submit;
            formProto.submit = function () {
                try {
                    var sub = formSubmission(this, null);
                    if (sub) { intoThisWindow(this, null, sub); watchTarget(sub); noteSubmission(sub); }
                } catch (e) { /* submitted all the same */ }
                return realSubmit.apply(this, arguments);
            };
        }
        // A navigation of this window begins (a submission, a link, a script setting its
        // address): what it sends is known when a submission targeted it.
        w.addEventListener('beforeunload', function () {
            var log = requestLog();
            var noted = log.navigating(w, 2000);
            if (noted) {
                noted.started = true;
            } else {
                var s = log.submitting;
                if (s && (s.sub.target || w.top) === w && log.now() - s.at < 2000)
                    log.begin('navigation', s.from, w, s.sub.method, s.sub.url, s.sub.body, s.sub.hasBody);
                else
                    log.begin('navigation', w, w, 'GET', '', '', false);
            }
            // The top document leaves while a click is watched, and its log with it: what the
            // log tells now (the submission that loads the next document too) is handed over.
            if (w === window && w === w.top && log.watch) {
                try { realConsoleLog.call(realConsole, LEFT_MARK + JSON.stringify(ops.submitWatchState())); }
                catch (e) { /* the program reads the log while it lasts */ }
            }
        });
        // A submission that the page's security policy forbids never begins.
        try {
            w.document.addEventListener('securitypolicyviolation', function (e) {
                if (e.effectiveDirective !== 'form-action' && e.violatedDirective !== 'form-action') return;
                var log = requestLog();
                log.refused = { from: w, at: log.now() };
                for (var i = log.entries.length - 1; i >= 0; i--) {
                    var n = log.entries[i];
                    // Its target may have begun to unload: the request never went out all the same.
                    if (n.kind === 'navigation' && n.from === w && n.end < 0) { n.started = false; log.end(n, 0, ''); break; }
                }
            }, true);
        } catch (e) { /* not watched: the bound decides */ }
        // A frame of this document finished loading (a load event reaches the document, not
        // the window).
        try {
            w.document.addEventListener('load', function (e) {
                var el = e.target;
                var tag = el && el.tagName ? String(el.tagName).toUpperCase() : '';
                if ((tag === 'IFRAME' || tag === 'FRAME') && el.contentWindow) requestLog().loaded(el.contentWindow);
            }, true);
        } catch (e) { /* a document that cannot be watched */ }
    }

    // The serialised nodes of a mutation's list, to tell a real change from content written
    // again as it was (a counter set to the same number).
    function nodesText(list) {
        var s = '';
        for (var i = 0; i < list.length; i++) {
            var n = list[i];
            s += (n.nodeType === 1 ? n.outerHTML : n.nodeType === 3 ? '#' + n.data : '#' + n.nodeType) + '\u0001';
        }
        return s;
    }

    function realChange(records) {
        for (var i = 0; i < records.length; i++) {
            var r = records[i];
            if (r.type === 'attributes') {
                if (attributeOf(r.target, r.attributeName) !== r.oldValue) return true;
            } else if (r.type === 'characterData') {
                if (r.target.data !== r.oldValue) return true;
            } else if (nodesText(r.addedNodes) !== nodesText(r.removedNodes)) {
                return true;
            }
        }
        return false;
    }

    var CHANGES = '__ffillChangesNoted';
    function noteChanges(doc) {
        try {
            if (!doc || doc[CHANGES] || typeof MutationObserver !== 'function') return;
            Object.defineProperty(doc, CHANGES, { value: true, configurable: true });
            new MutationObserver(function (records) {
                if (realChange(records)) requestLog().changed();
                // Script tags are looked at only while a click is watched.
                if (!requestLog().watch) return;
                for (var i = 0; i < records.length; i++) {
                    for (var k = 0; k < records[i].addedNodes.length; k++) watchJsonp(records[i].addedNodes[k]);
                }
            })
                .observe(doc, { subtree: true, childList: true, attributes: true, characterData: true,
                                attributeOldValue: true, characterDataOldValue: true });
        } catch (e) { /* a document that cannot be watched only settles sooner */ }
    }

    noteRequests(window);
    noteChanges(document);

    // [] -> true: the watch of a submit click begins in the document (the one the fill wrote
    // into); the requests noted from here on are kept
    // [] -> {navigations, before: [{kind, method, url, body, start}]}: the watch of a submit
    // click begins in the document (the one the fill wrote into); the requests noted from here
    // on are kept. It tells the page's navigations (submissions, history calls) since the
    // previous watch or the start of the log, and the requests made before (start in
    // milliseconds before now, negative)
    ops.submitWatchBegin = function (doc) {
        var w = doc.defaultView;
        // A frame that got no copy of its own (written by a script) is watched from here.
        noteRequests(w);
        noteChanges(doc);
        var log = requestLog();
        var now = log.now(), before = [];
        for (var i = 0; i < log.asked.length; i++) {
            var a = log.asked[i];
            before.push({ kind: a.kind, method: a.method, url: a.url, body: a.body, start: Math.round(a.start - now) });
        }
        var navigations = log.navigations;
        log.navigations = 0;
        log.entries = [];
        log.jsonp = {};
        log.submitting = null;
        log.timers = {};
        log.timerRanAt = -1;
        log.watch = { start: now };
        log.changed();
        return { navigations: navigations, before: before };
    };
    // [] -> {now, quietMs, timersDue, timerRan, requests: [{id, kind, from, target, method,
    // url, body, hasBody, started, start, end, status, failure, answer, answerPending}]}: the
    // requests since the watch began (times in milliseconds since then, end -1 while open; from
    // and target are frame paths, null for a window that is not one of the page's; answer the
    // first kilobytes of an answer of a text type), how long the documents have stood still,
    // and the click's timers (submitWatchQuiet)
    ops.submitWatchState = function () {
        var log = requestLog();
        if (!log.watch) fail('no watch');
        var now = log.now(), start = log.watch.start, out = [];
        for (var i = 0; i < log.entries.length; i++) {
            var e = log.entries[i];
            out.push({ id: e.id, kind: e.kind, from: pathOf(e.from), target: e.target ? pathOf(e.target) : null,
                       method: e.method, url: e.url, body: e.body, hasBody: e.hasBody, started: e.started,
                       start: Math.round(e.start - start), end: e.end < 0 ? -1 : Math.round(e.end - start),
                       status: e.status, failure: e.failure, answer: e.answer, answerPending: e.answerPending });
        }
        var quiet = ops.submitWatchQuiet();
        return { now: Math.round(now - start), quietMs: quiet.quietMs, timersDue: quiet.timersDue,
                 timerRan: quiet.timerRan, requests: out };
    };
    // [] -> {quietMs, timersDue, timerRan}: how long the documents have stood still, when the
    // latest timer of the click still waiting is due and when the latest of them ran, in
    // milliseconds since the watch began (-1: none); all a browser that sees the requests
    // itself asks
    ops.submitWatchQuiet = function () {
        var log = requestLog();
        if (!log.watch) fail('no watch');
        var due = -1;
        for (var k in log.timers) {
            if (hasOwn.call(log.timers, k)) due = Math.max(due, log.timers[k] - log.watch.start);
        }
        return { quietMs: Math.max(0, Math.round(log.now() - log.changedAt)), timersDue: Math.round(due),
                 timerRan: log.timerRanAt < 0 ? -1 : Math.round(log.timerRanAt - log.watch.start) };
    };
    // [] -> {open, timers, quietMs}: what the page set going at its start and has not ended:
    // its fetch and XMLHttpRequest calls still open or their answers' bodies still being read,
    // the timers of its start still waiting,
    // and how long no document changed, no request began and no such timer ran (the reload
    // before a record lets the page's start run to its end; a long poll stays open)
    ops.pageStartState = function () {
        var log = requestLog(), timers = 0;
        for (var k in log.startTimers) {
            if (hasOwn.call(log.startTimers, k)) timers++;
        }
        var quiet = log.now() - Math.max(log.changedAt, log.lastBegun);
        return { open: log.open + log.reading, timers: timers, quietMs: Math.max(0, Math.round(quiet)) };
    };
