// Page-access library, third part: what a submit click's answer page shows, so that the
// program can tell an answer that refuses the record (the form again with the site's error, an
// error shown in place) from one that took it. It runs inside the same function as
// page_access.js and page_requests.js (PageAccessLibrary.cpp joins them), after them, and
// shares their names. It reads the page and decides nothing: the program judges
// (fill_engine/TurnedAway.h).

    // ---- the answer page's errors ----------------------------------------------------------
    // A message is set apart from the page as a person sees it:
    //   - marked: its class or id holds "error", "danger", "invalid", "warn" or "fail", or a
    //     word "bad" or "wrong" ("msg-bad"); its aria-label says error; it is the note of a
    //     field marked aria-invalid (named by the field's ARIA description, or just after it);
    //     or its own text is drawn red or orange, or it stands on a red or orange ground (its
    //     own or that of one of its two containers). A link or a button is a control, not a
    //     message, whatever its colour.
    //   - an alert region only: role="alert" or aria-live.
    // A success, info or primary marking of its own or of its container (two levels up) makes
    // it none. A marked element without text of its own (an icon beside the message) marks the
    // element that holds it and its text. Only a message the user sees counts: it has a box of
    // some size, is not made invisible and holds text of at least two letters (a figure, such
    // as a counter painted red, is no message). The program judges the message by its words
    // (fill_engine/TurnedAway.h); a message inside a sentence (a name painted red) comes with
    // that sentence.

    var ERROR_MARK = /error|danger|invalid|warn|fail/i;
    var ERROR_WORDS = { bad: 1, wrong: 1 };
    var ERROR_LABEL = /error|错误|失败/i;
    var NOT_ERROR_WORDS = { success: 1, info: 1, primary: 1 };
    var ERROR_TEXT_LIMIT = 300;
    var ERRORS_LIMIT = 50;
    var MESSAGE_LETTERS = /\p{L}[^\p{L}]*\p{L}/u;
    var A_LETTER = /\p{L}/u;
    var RESTORED = '__ffillRestored';
    // Elements whose text is never a message the page shows.
    var NO_MESSAGE_TAGS = { SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEMPLATE: 1, TITLE: 1, HEAD: 1, OPTION: 1,
                            OPTGROUP: 1, SELECT: 1, TEXTAREA: 1, A: 1, BUTTON: 1 };
    // Elements that are part of a sentence rather than a block of their own.
    var INLINE_TAGS = { B: 1, STRONG: 1, SPAN: 1, FONT: 1, EM: 1, I: 1, SMALL: 1, U: 1, MARK: 1 };
    var MARKED = 2, REGION = 1;

    function marksOf(el) {
        return String(attributeOf(el, 'class') || '') + ' ' + String(attributeOf(el, 'id') || '');
    }

    function errorMarked(el) {
        var marks = marksOf(el);
        if (ERROR_MARK.test(marks)) return true;
        var words = marks.toLowerCase().split(/[^a-z0-9]+/);
        for (var i = 0; i < words.length; i++) {
            if (hasOwn.call(ERROR_WORDS, words[i])) return true;
        }
        return false;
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
    // While the page's errors are read, the elements that hold a form are known beforehand.
    var formHolders = null;

    function holdsForm(el) {
        var tag = String(el.tagName || '').toUpperCase();
        if (tag === 'HTML' || tag === 'BODY' || tag === 'FORM') return true;
        if (formHolders) return formHolders.has(el);
        try { return !!el.querySelector('form'); } catch (e) { return true; }
    }

    function noteFormHolders(doc) {
        formHolders = new Set();
        var forms = doc.getElementsByTagName('form');
        for (var i = 0; i < forms.length; i++) {
            for (var m = forms[i]; m && !formHolders.has(m); m = m.parentElement) formHolders.add(m);
        }
    }

    function isField(el) {
        var tag = tagOf(el);
        return tag === 'INPUT' || tag === 'SELECT' || tag === 'TEXTAREA';
    }

    function holdsFieldInside(el) {
        try { return isField(el) || !!el.querySelector('input, select, textarea'); } catch (e) { return false; }
    }

    // Red or orange, fairly strong, as the page draws it ("rgb(r, g, b)" or "rgba(...)").
    function warm(colour) {
        var m = /rgba?\(\s*([\d.]+)[,\s]+([\d.]+)[,\s]+([\d.]+)(?:\s*[,/]\s*([\d.]+%?))?/.exec(String(colour || ''));
        if (!m) return false;
        if (m[4] !== undefined && parseFloat(m[4]) === 0) return false;
        var r = Number(m[1]) / 255, g = Number(m[2]) / 255, b = Number(m[3]) / 255;
        var max = Math.max(r, g, b), min = Math.min(r, g, b);
        if (max < 0.35 || max === 0 || (max - min) / max < 0.5 || max !== r) return false;
        var hue = g >= b ? 60 * (g - b) / (max - min) : 360 + 60 * (g - b) / (max - min);
        return hue <= 42 || hue >= 345;
    }

    function ownLetters(el) {
        for (var c = el.firstChild; c; c = c.nextSibling) {
            if (c.nodeType === 3 && A_LETTER.test(c.data)) return true;
        }
        return false;
    }

    // Its own text drawn red or orange, or a red or orange ground under it (its own or that of
    // one of its two containers short of the form's).
    function drawnWarm(el, view) {
        try {
            if (warm(view.getComputedStyle(el).color)) return true;
            for (var m = el, up = 0; m && up <= 2 && !holdsForm(m); m = m.parentElement, up++) {
                if (warmGround(m, view)) return true;
            }
        } catch (e) { /* not drawn */ }
        return false;
    }

    // Whether the element's own ground is red or orange; while the page's errors are read, each
    // element's is looked at once (the containers of many texts).
    var grounds = null;

    function warmGround(el, view) {
        if (grounds && grounds.has(el)) return grounds.get(el);
        var is = warm(view.getComputedStyle(el).backgroundColor);
        if (grounds) grounds.set(el, is);
        return is;
    }

    // The notes of fields marked invalid: the elements their ARIA description names and the
    // element just after each.
    function invalidFieldNotes(doc) {
        var notes = [], fields = doc.querySelectorAll('[aria-invalid="true"]');
        for (var i = 0; i < fields.length; i++) {
            var ids = (String(attributeOf(fields[i], 'aria-describedby') || '') + ' ' +
                       String(attributeOf(fields[i], 'aria-errormessage') || '')).split(/\s+/);
            for (var k = 0; k < ids.length; k++) {
                var named = ids[k] ? doc.getElementById(ids[k]) : null;
                if (named) notes.push(named);
            }
            var next = fields[i].nextElementSibling;
            if (next && !holdsFieldInside(next)) notes.push(next);
        }
        return notes;
    }

    // How the element is set apart: MARKED, REGION or 0.
    function setApart(el, notes, view) {
        if (hasOwn.call(NO_MESSAGE_TAGS, tagOf(el))) return 0;
        if (errorMarked(el) || ERROR_LABEL.test(String(attributeOf(el, 'aria-label') || ''))) return MARKED;
        if (notes.length && notes.indexOf(el) >= 0) return MARKED;
        if (ownLetters(el) && drawnWarm(el, view)) return MARKED;
        var role = String(attributeOf(el, 'role') || '').toLowerCase(), live = attributeOf(el, 'aria-live');
        if (role === 'alert' || (live && String(live).toLowerCase() !== 'off')) return REGION;
        return 0;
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

    // A field's own label: a label (or within one) whose field comes after it. A label after its
    // field is a note on it (a validation plugin's).
    function fieldsLabel(el, doc) {
        var label = el.closest ? el.closest('label') : null;
        if (!label) return false;
        var target = attributeOf(label, 'for') ? doc.getElementById(attributeOf(label, 'for')) : null;
        if (!target || !isField(target)) return !!label.querySelector('input, select, textarea');
        return !!(label.compareDocumentPosition(target) & 4);
    }

    // The note of a field: a label after its field, a note a field marked invalid names, or an
    // element whose sibling just before it is or holds a field.
    function besideField(el, doc, notes) {
        if (notes.indexOf(el) >= 0) return true;
        if (tagOf(el) === 'LABEL' && attributeOf(el, 'for')) {
            var target = doc.getElementById(attributeOf(el, 'for'));
            if (target && isField(target)) return !!(el.compareDocumentPosition(target) & 2);
        }
        var before = el.previousElementSibling;
        return !!before && (isField(before) || (holdsFieldInside(before) && !holdsForm(el.parentElement || el)));
    }

    // The sentence a message inside a line is part of: the text of its nearest container that
    // is a block, short of a field's or the form's.
    function sentenceAround(el) {
        if (!hasOwn.call(INLINE_TAGS, tagOf(el))) return '';
        for (var m = el.parentElement, up = 1; m && up <= 3; m = m.parentElement, up++) {
            if (holdsForm(m) || holdsFieldInside(m)) return '';
            if (!hasOwn.call(INLINE_TAGS, tagOf(m))) return shownText(m);
        }
        return '';
    }

    // The error messages the user sees, in document order: {mark, text, holdsField, around,
    // regionOnly, byField} where mark tells the message again on a new copy of the page (tag,
    // id, class and text), holdsField says that a form field lies inside it (a field's wrapper)
    // or that it is a field's own label, around is the sentence it is part of, regionOnly that
    // it is set apart only as an alert region and byField that it is a field's note.
    function shownErrors(doc) {
        noteFormHolders(doc);
        grounds = new Map();
        try { return errorsOf(doc); } finally { formHolders = null; grounds = null; }
    }

    function errorsOf(doc) {
        var out = [], read = [], notes = invalidFieldNotes(doc), view = doc.defaultView;
        var root = doc.body || doc.documentElement;
        var list = root ? root.getElementsByTagName('*') : [];
        for (var i = 0; i < list.length && out.length < ERRORS_LIMIT; i++) {
            var el = list[i], how = setApart(el, notes, view);
            if (!how) continue;
            var message = messageOf(el);
            if (!message || read.indexOf(message) >= 0) continue;
            read.push(message);
            if (markedNotError(el) || markedNotError(message)) continue;
            var text = shownText(message);
            if (!MESSAGE_LETTERS.test(text)) continue;
            out.push({ mark: String(message.tagName) + '#' + (attributeOf(message, 'id') || '') + '.' +
                             (attributeOf(message, 'class') || '') + '|' + text,
                       text: text, holdsField: holdsFieldInside(message) || fieldsLabel(message, doc),
                       around: sentenceAround(message), regionOnly: how === REGION,
                       byField: besideField(message, doc, notes) });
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
