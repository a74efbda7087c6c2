// Page-access library, third part: what a submit click's answer page shows, so that the
// program can tell an answer that refuses the record (the form again with the site's error, an
// error shown in place) from one that took it. It runs inside the same function as
// page_access.js and page_requests.js (PageAccessLibrary.cpp joins them), after them, and
// shares their names. It reads the page and decides nothing: the program judges
// (fill_engine/TurnedAway.h).

    // ---- the answer page's errors ----------------------------------------------------------
    // An element is marked as an error when its class or id holds "error", "danger" or
    // "invalid"; a success, info or primary marking of its own or of its container (two levels
    // up) makes it none. An error-marked element without text of its own (an icon beside the
    // message) marks the element that holds it and its text. Only a message the user sees
    // counts: it has a box of some size, is not made invisible and holds text of at least two
    // letters (a figure, such as a counter painted red, is no message).

    var ERROR_MARK = /error|danger|invalid/i;
    var NOT_ERROR_WORDS = { success: 1, info: 1, primary: 1 };
    var ERROR_TEXT_LIMIT = 300;
    var ERRORS_LIMIT = 50;
    var MESSAGE_LETTERS = /\p{L}[^\p{L}]*\p{L}/u;
    var RESTORED = '__ffillRestored';

    function marksOf(el) {
        return String(attributeOf(el, 'class') || '') + ' ' + String(attributeOf(el, 'id') || '');
    }

    // The class holds a word of success, info or primary ("alert-success", "el-message--info").
    function notErrorMarked(el) {
        var words = String(attributeOf(el, 'class') || '').toLowerCase().split(/[\s_-]+/);
        for (var i = 0; i < words.length; i++) {
            if (hasOwn.call(NOT_ERROR_WORDS, words[i])) return true;
        }
        return false;
    }

    // The element has a box of some size and is not made invisible.
    function seen(el) {
        try {
            var rect = el.getBoundingClientRect();
            if (!(rect.width > 0 && rect.height > 0)) return false;
            var style = el.ownerDocument.defaultView.getComputedStyle(el);
            return !(style.visibility === 'hidden' || style.visibility === 'collapse' || Number(style.opacity) === 0);
        } catch (e) { return false; }
    }

    function shownText(el) {
        if (!seen(el)) return '';
        return String(el.innerText || '').replace(/\s+/g, ' ').trim().substring(0, ERROR_TEXT_LIMIT);
    }

    // A part of the page that holds a whole form (the body, a layout's wrapper, the form itself)
    // is no message, whatever its class says.
    function holdsForm(el) {
        var tag = String(el.tagName || '').toUpperCase();
        if (tag === 'HTML' || tag === 'BODY' || tag === 'FORM') return true;
        try { return !!el.querySelector('form'); } catch (e) { return true; }
    }

    // The element whose text is the message that `el` marks: itself, or for an icon (seen, but
    // without text) the nearest of its two containers that shows text. Null when there is none.
    function messageOf(el) {
        if (holdsForm(el)) return null;
        if (shownText(el)) return el;
        if (!seen(el)) return null;
        for (var m = el.parentElement, up = 1; m && up <= 2; m = m.parentElement, up++) {
            if (holdsForm(m)) return null;
            if (shownText(m)) return m;
        }
        return null;
    }

    // A success, info or primary marking on the element or on its containers (two levels up,
    // none that holds the form).
    function markedNotError(el) {
        for (var m = el, up = 0; m && m.nodeType === 1 && up <= 2 && !holdsForm(m); m = m.parentElement, up++) {
            if (notErrorMarked(m)) return true;
        }
        return false;
    }

    // The error messages the user sees, in document order: {mark, text, holdsField} where mark
    // tells the message again on a new copy of the page (tag, id, class and text) and
    // holdsField says that a form field lies inside it (a field's wrapper, not a message).
    function shownErrors(doc) {
        var out = [], read = [], list = doc.querySelectorAll('[class], [id]');
        for (var i = 0; i < list.length && out.length < ERRORS_LIMIT; i++) {
            var el = list[i];
            if (!ERROR_MARK.test(marksOf(el))) continue;
            var message = messageOf(el);
            if (!message || read.indexOf(message) >= 0) continue;
            read.push(message);
            if (markedNotError(el) || markedNotError(message)) continue;
            var text = shownText(message);
            if (!MESSAGE_LETTERS.test(text)) continue;
            var held = false;
            try { held = !!message.querySelector('input, select, textarea'); } catch (e) { held = false; }
            out.push({ mark: String(message.tagName) + '#' + (attributeOf(message, 'id') || '') + '.' +
                             (attributeOf(message, 'class') || '') + '|' + text,
                       text: text, holdsField: held });
        }
        return out;
    }

    // A document the browser shows again from its cache of pages left (going back restores it
    // as it was) says so: the answer to a history step, not a new copy.
    try {
        window.addEventListener('pageshow', function (e) {
            if (!e.persisted) return;
            try { Object.defineProperty(window, RESTORED, { value: true, configurable: true, writable: true }); }
            catch (x) { /* not noted: taken for a new copy */ }
        });
    } catch (e) { /* a window that cannot be watched */ }

    // The document's own load: when it began (which tells one copy of the page from the next),
    // how it was asked for and how many redirects led to it (those of its own origin). A
    // document shown again from the cache of pages left counts as a history step.
    function documentLoad(doc) {
        var w = doc.defaultView, load = { origin: 0, type: '', redirects: 0 };
        try {
            load.origin = w.performance.timeOrigin;
            var nav = w.performance.getEntriesByType('navigation')[0];
            if (nav) {
                load.type = String(nav.type || '');
                load.redirects = Number(nav.redirectCount) || 0;
            }
            if (w[RESTORED]) load.type = 'back_forward';
        } catch (e) { /* an unknown load is never taken for the answer */ }
        return load;
    }

    // [] -> {origin, errors: [mark, ...]}: the form's page before the click, the error messages
    // it shows already
    ops.answerPageBefore = function (doc) {
        var errors = shownErrors(doc), marks = [];
        for (var i = 0; i < errors.length; i++) marks.push(errors[i].mark);
        try { if (doc.defaultView[RESTORED]) doc.defaultView[RESTORED] = false; } catch (e) { /* not noted */ }
        return { origin: documentLoad(doc).origin, errors: marks };
    };

    // [[locator, ...]] -> {origin, type, redirects, missing, errors: [{mark, text, holdsField}]}:
    // the page after the answer; missing counts the locators (the script's elements) that find
    // no element in it
    ops.answerPageAfter = function (doc, a) {
        var locators = isArray(a[0]) ? a[0] : [], missing = 0;
        for (var i = 0; i < locators.length; i++) {
            try { resolve(doc, locators[i]); } catch (e) { missing++; }
        }
        var load = documentLoad(doc);
        return { origin: load.origin, type: load.type, redirects: load.redirects, missing: missing,
                 errors: shownErrors(doc) };
    };
