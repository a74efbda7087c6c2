// Page-access library, third part: what a submit click's answer page shows, so that the
// program can tell an answer that holds the form again with the site's error from one that
// took the record. It runs inside the same function as page_access.js and page_requests.js
// (PageAccessLibrary.cpp joins them), after them, and shares their names. It reads the page
// and decides nothing: the program judges (fill_engine/TurnedAway.h).

    // ---- the answer page's errors ----------------------------------------------------------
    // An element is marked as an error when its class or id holds "error", "danger" or
    // "invalid", or its role is "alert" and it is not marked as a success. Only an element the
    // user sees counts: it has a box of some size, is not made invisible and holds text.

    var ERROR_MARK = /error|danger|invalid/i;
    var SUCCESS_MARK = /success/i;
    var ERROR_TEXT_LIMIT = 300;
    var ERRORS_LIMIT = 50;

    function marksOf(el) {
        return String(attributeOf(el, 'class') || '') + ' ' + String(attributeOf(el, 'id') || '');
    }

    function errorMarked(el) {
        var marks = marksOf(el);
        if (ERROR_MARK.test(marks)) return true;
        return String(attributeOf(el, 'role') || '').toLowerCase() === 'alert' && !SUCCESS_MARK.test(marks);
    }

    function shownText(el) {
        try {
            var rect = el.getBoundingClientRect();
            if (!(rect.width > 0 && rect.height > 0)) return '';
            var style = el.ownerDocument.defaultView.getComputedStyle(el);
            if (style.visibility === 'hidden' || style.visibility === 'collapse' || Number(style.opacity) === 0) return '';
            return String(el.innerText || '').replace(/\s+/g, ' ').trim().substring(0, ERROR_TEXT_LIMIT);
        } catch (e) { return ''; }
    }

    // A part of the page that holds a whole form (the body, a layout's wrapper, the form itself)
    // is no message, whatever its class says.
    function holdsForm(el) {
        var tag = String(el.tagName || '').toUpperCase();
        if (tag === 'HTML' || tag === 'BODY' || tag === 'FORM') return true;
        try { return !!el.querySelector('form'); } catch (e) { return true; }
    }

    // The error-marked elements the user sees, in document order: {mark, text, holdsField} where
    // mark tells the element again on a new copy of the page (tag, id, class and text) and
    // holdsField says that a form field lies inside it (a field's wrapper, not a message).
    function shownErrors(doc) {
        var out = [], list = doc.querySelectorAll('[class], [id], [role]');
        for (var i = 0; i < list.length && out.length < ERRORS_LIMIT; i++) {
            var el = list[i];
            if (!errorMarked(el) || holdsForm(el)) continue;
            var text = shownText(el);
            if (!text) continue;
            var held = false;
            try { held = !!el.querySelector('input, select, textarea'); } catch (e) { held = false; }
            out.push({ mark: String(el.tagName) + '#' + (attributeOf(el, 'id') || '') + '.' +
                             (attributeOf(el, 'class') || '') + '|' + text,
                       text: text, holdsField: held });
        }
        return out;
    }

    // The document's own load: when it began (which tells one copy of the page from the next),
    // how it was asked for and how many redirects led to it (those of its own origin).
    function documentLoad(doc) {
        var w = doc.defaultView, load = { origin: 0, type: '', redirects: 0 };
        try {
            load.origin = w.performance.timeOrigin;
            var nav = w.performance.getEntriesByType('navigation')[0];
            if (nav) {
                load.type = String(nav.type || '');
                load.redirects = Number(nav.redirectCount) || 0;
            }
        } catch (e) { /* an unknown load is never taken for the answer */ }
        return load;
    }

    // [] -> {origin, errors: [mark, ...]}: the form's page before the click, the error-marked
    // elements it shows already
    ops.answerPageBefore = function (doc) {
        var errors = shownErrors(doc), marks = [];
        for (var i = 0; i < errors.length; i++) marks.push(errors[i].mark);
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
