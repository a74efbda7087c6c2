// Page-access library, third part: what a submit click's answer page shows, so that the
// program can tell an answer that refuses the record (the form again with the site's words, a
// message shown in place, a library's message of error) from one that took it. It runs inside
// the same function as page_access.js and page_requests.js (PageAccessLibrary.cpp joins them),
// after them, and shares their names. It reads the page and decides nothing: the program judges
// the texts by their words, types and marks (fill_engine/TurnedAway.h).

    // ---- the answer page's messages set apart ------------------------------------------------
    // A message is set apart from the page as a person sees it:
    //   - marked: its class or id holds "error", "danger", "invalid", "warn" or "fail", or a
    //     word "bad" or "wrong" ("msg-bad"); its aria-label says error; it is the note of a
    //     field marked aria-invalid (named by the field's ARIA description, or just after it);
    //     or its own text is drawn red or orange, or it stands on a red or orange ground (its
    //     own or that of one of its two containers). A link or a button is a control, not a
    //     message, whatever its colour.
    //   - an alert region only: role="alert" or aria-live.
    // A marked element without text of its own (an icon beside the message) marks the element
    // that holds it and its text. Only a message the user sees counts: it has a box of some
    // size, is not made invisible (nor clipped to nothing, as a text for screen readers only
    // is) and holds text of at least two letters (a figure, such as a counter painted red, is
    // no message). A message inside a sentence (a name painted red) comes with that sentence.
    // A library's type of message (an error, a success) is read beside the marks, and every
    // other text the user sees too (below).

    var ERROR_MARK = /error|danger|invalid|warn|fail/i;
    var ERROR_WORDS = { bad: 1, wrong: 1 };
    var ERROR_LABEL = /error|错误|失败/i;
    var ERROR_TEXT_LIMIT = 300;
    var MESSAGE_LETTERS = /\p{L}[^\p{L}]*\p{L}/u;
    var A_LETTER = /\p{L}/u;
    var RESTORED = '__ffillRestored';
    // Elements whose text is never a message the page shows.
    var NO_MESSAGE_TAGS = { SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEMPLATE: 1, TITLE: 1, HEAD: 1, OPTION: 1,
                            OPTGROUP: 1, SELECT: 1, TEXTAREA: 1, A: 1, BUTTON: 1 };
    // Elements that are part of a sentence rather than a block of their own.
    var INLINE_TAGS = { B: 1, STRONG: 1, SPAN: 1, FONT: 1, EM: 1, I: 1, SMALL: 1, U: 1, MARK: 1 };
    var MARKED = 2, REGION = 1;
    // A page of no more letters than this is a message of its own.
    var SHORT_PAGE_LETTERS = 200;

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

    // The element has a box of some size and is not made invisible, nor clipped to nothing as a
    // text meant for screen readers only is (a box of a pixel that hides what overflows it, a
    // clip of a pixel or less, an inset of half its size).
    function seen(el) {
        try {
            var rect = el.getBoundingClientRect();
            if (!(rect.width > 0 && rect.height > 0)) return false;
            var style = el.ownerDocument.defaultView.getComputedStyle(el);
            if (style.visibility === 'hidden' || style.visibility === 'collapse' || Number(style.opacity) === 0) {
                return false;
            }
            return !clippedAway(rect, style);
        } catch (e) { return false; }
    }

    var CLIP_RECT = /rect\(\s*(-?[\d.]+)px[,\s]+(-?[\d.]+)px[,\s]+(-?[\d.]+)px[,\s]+(-?[\d.]+)px\s*\)/;

    function clippedAway(rect, style) {
        if ((rect.width <= 1 || rect.height <= 1) && /hidden|clip/.test(style.overflow)) return true;
        var clip = CLIP_RECT.exec(String(style.clip || ''));
        if (clip && (style.position === 'absolute' || style.position === 'fixed') &&
            (Number(clip[2]) - Number(clip[4]) <= 1 || Number(clip[3]) - Number(clip[1]) <= 1)) return true;
        return /^inset\(\s*50%/.test(String(style.clipPath || ''));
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

    // ---- every text the page shows --------------------------------------------------------
    // Besides the messages set apart, every text the user sees is read: each text of the page
    // belongs to the block it stands in (a span or a label in a line goes with its line), or,
    // standing right in a part of the page that holds the form, to itself. Texts of links,
    // buttons, lists of options and scripts are none.

    var TEXT_NODES_LIMIT = 4000;
    var TEXTS_LIMIT = 300;
    var NO_TEXT_PLACES = 'script, style, noscript, template, title, option, optgroup, select, textarea, a, button';
    // The types of message that libraries show, by the classes of the message, its icon or its
    // box: an error or a warning, a success, or a note (info). The first that fits, from the
    // text's own element up.
    var MESSAGE_TYPES = {
        error: ['el-message--error', 'el-notification--error', 'el-alert--error', 'el-form-item__error',
                'el-icon-error', 'el-icon-circle-close', 'ant-message-error', 'ant-notification-notice-error',
                'ant-alert-error', 'ant-form-item-explain-error', 'n-message--error-type',
                'n-notification--error-type', 'n-alert--error-type', 'n-form-item-feedback--error', 'toast-error',
                'swal2-error', 'swal-icon--error', 'sa-error', 'alert-danger', 'alert-error', 'invalid-feedback',
                'layui-icon-error', 'layui-icon-face-cry', 'layui-layer-ico2', 'layui-layer-ico5', 'weui-icon-warn'],
        warning: ['el-message--warning', 'el-notification--warning', 'el-alert--warning', 'ant-message-warning',
                  'ant-notification-notice-warning', 'ant-alert-warning', 'n-message--warning-type',
                  'n-notification--warning-type', 'n-alert--warning-type', 'n-form-item-feedback--warning',
                  'toast-warning', 'swal2-warning', 'swal-icon--warning', 'alert-warning', 'layui-icon-tips',
                  'layui-layer-ico0'],
        success: ['el-message--success', 'el-notification--success', 'el-alert--success', 'el-icon-success',
                  'ant-message-success', 'ant-notification-notice-success', 'ant-alert-success',
                  'n-message--success-type', 'n-notification--success-type', 'n-alert--success-type',
                  'toast-success', 'swal2-success', 'swal-icon--success', 'alert-success', 'layui-icon-success',
                  'layui-icon-face-smile', 'layui-layer-ico1', 'layui-layer-ico6'],
        info: ['el-message--info', 'el-notification--info', 'el-alert--info', 'ant-message-info',
               'ant-notification-notice-info', 'ant-alert-info', 'n-message--info-type', 'n-notification--info-type',
               'n-alert--info-type', 'toast-info', 'swal2-info', 'swal-icon--info', 'alert-info']
    };
    var TYPE_OF_CLASS = {};
    Object.keys(MESSAGE_TYPES).forEach(function (type) {
        MESSAGE_TYPES[type].forEach(function (cls) { TYPE_OF_CLASS[cls] = type; });
    });
    // A class word of success or of a note where no library's type fits.
    var TYPE_WORDS = { success: 'success', info: 'info', primary: 'info' };
    // Code or a query the page shows back (drawn in colours by its syntax).
    var CODE_PLACES = 'code, pre, kbd, samp, tt, [class*="syntax"], [class*="hljs"], [class*="highlight"], ' +
                      '[class*="CodeMirror"]';

    // Whether the element stands in a line rather than as a block of its own.
    var inlines = null;
    function inLine(el) {
        if (inlines.has(el)) return inlines.get(el);
        var is = false;
        try {
            var display = el.ownerDocument.defaultView.getComputedStyle(el).display;
            is = display === 'inline' || display === 'contents';
        } catch (e) { is = hasOwn.call(INLINE_TAGS, tagOf(el)); }
        inlines.set(el, is);
        return is;
    }

    // The text's own element: the block it stands in, or, in a part of the page that holds the
    // form, the element of the line right under it (the text node itself when none).
    function textUnit(node) {
        var el = node.parentElement;
        if (!el || holdsForm(el)) return node;
        while (inLine(el)) {
            var up = el.parentElement;
            if (!up || holdsForm(up)) break;
            el = up;
        }
        return el;
    }

    function classOf(el) { return String(attributeOf(el, 'class') || ''); }

    // The type of message the element shows: 'error', 'warning', 'success', 'info' or ''.
    function messageType(el) {
        var word = '';
        for (var m = el, up = 0; m && m.nodeType === 1 && up <= 4 && !holdsForm(m); m = m.parentElement, up++) {
            var found = typeByClass(classOf(m));
            // An icon beside the text (an element that shows no letters) tells the type too.
            for (var c = m.firstElementChild; !found && c; c = c.nextElementSibling) {
                var iconType = typeByClass(classOf(c));
                if (iconType && !A_LETTER.test(c.textContent || '')) found = iconType;
            }
            if (found) return found;
            if (!word && up <= 2) {
                var words = classOf(m).toLowerCase().split(/[\s_-]+/);
                for (var i = 0; i < words.length && !word; i++) {
                    if (hasOwn.call(TYPE_WORDS, words[i])) word = TYPE_WORDS[words[i]];
                }
            }
        }
        return word;
    }

    function typeByClass(cls) {
        var words = cls ? cls.split(/\s+/) : [];
        for (var i = 0; i < words.length; i++) {
            if (hasOwn.call(TYPE_OF_CLASS, words[i])) return TYPE_OF_CLASS[words[i]];
        }
        return '';
    }

    // The field a note is about: the field that names it by its ARIA description, its label's
    // field, the field just before it (or inside the element just before it), or the only
    // field of its container (a form item's). Null when none.
    function notedField(el, doc) {
        var id = attributeOf(el, 'id');
        if (id) {
            var fields = doc.querySelectorAll('input, select, textarea');
            for (var i = 0; i < fields.length; i++) {
                var named = String(attributeOf(fields[i], 'aria-describedby') || '') + ' ' +
                            String(attributeOf(fields[i], 'aria-errormessage') || '');
                if ((' ' + named + ' ').indexOf(' ' + id + ' ') >= 0) return fields[i];
            }
        }
        if (tagOf(el) === 'LABEL' && attributeOf(el, 'for')) {
            var target = doc.getElementById(attributeOf(el, 'for'));
            if (target && isField(target)) return target;
        }
        var before = el.previousElementSibling;
        if (before && isField(before)) return before;
        if (before && !holdsForm(before)) {
            var inside = before.querySelectorAll('input, select, textarea');
            if (inside.length === 1) return inside[0];
        }
        for (var m = el.parentElement, up = 1; m && up <= 3 && !holdsForm(m); m = m.parentElement, up++) {
            var held = m.querySelectorAll('input, select, textarea');
            if (held.length === 1) return held[0];
            if (held.length > 1) return null;
        }
        return null;
    }

    function fieldValue(field) {
        var type = typeOf(field);
        if (type === 'checkbox' || type === 'radio') return field.checked ? String(field.value) : '';
        return String(field.value === undefined || field.value === null ? '' : field.value);
    }

    // A short text that tells one shown text from another: its mark, hashed.
    function markKey(mark) {
        var h = 0x811c9dc5;
        for (var i = 0; i < mark.length; i++) {
            h ^= mark.charCodeAt(i);
            h = Math.imul(h, 0x01000193) >>> 0;
        }
        return h.toString(36) + ':' + mark.length.toString(36);
    }

    // The texts the user sees, in document order: {mark, key, text, around, holdsField, marked,
    // regionOnly, type, code, byField, fieldValue} where mark tells the text again on a new copy
    // of the page (tag, id, class and text; key its short form), around is the sentence a
    // message inside one is part of, holdsField says that a form field lies inside it (a
    // field's wrapper) or that it is a field's own label, marked that it is set apart as an
    // error (a class, an ARIA mark, a red colour), regionOnly that it is set apart only as an
    // alert region, type the library's type of message, code that it is code or a query shown
    // back, and byField that it is a field's note (fieldValue: what that field holds now).
    function shownTexts(doc) {
        noteFormHolders(doc);
        grounds = new Map();
        inlines = new Map();
        try { return textsOf(doc); } finally { formHolders = null; grounds = null; inlines = null; }
    }

    function textsOf(doc) {
        var units = [], how = new Map(), notes = invalidFieldNotes(doc), view = doc.defaultView;
        var root = doc.body || doc.documentElement;
        if (!root) return [];
        // The messages set apart, with the text they mark.
        var list = root.getElementsByTagName('*');
        for (var i = 0; i < list.length && units.length < TEXTS_LIMIT; i++) {
            var el = list[i], apart = setApart(el, notes, view);
            if (!apart) continue;
            var message = messageOf(el);
            if (!message || how.has(message)) continue;
            how.set(message, apart);
            units.push(message);
        }
        // Every other text, by the element it stands in.
        var walker = doc.createTreeWalker(root, 4), seenNodes = 0;
        for (var n = walker.nextNode(); n && seenNodes < TEXT_NODES_LIMIT && units.length < TEXTS_LIMIT;
             n = walker.nextNode()) {
            seenNodes++;
            if (!A_LETTER.test(n.data)) continue;
            var parent = n.parentElement;
            if (!parent || parent.closest(NO_TEXT_PLACES)) continue;
            if (withinMessage(parent, how)) continue;
            var unit = textUnit(n);
            if (how.has(unit)) continue;
            how.set(unit, 0);
            units.push(unit);
        }
        var out = [];
        for (var k = 0; k < units.length; k++) {
            var u = units[k], isNode = u.nodeType === 3;
            var text = isNode ? (u.parentElement && seen(u.parentElement) ? u.data.replace(/\s+/g, ' ').trim()
                                                                              .substring(0, ERROR_TEXT_LIMIT) : '')
                              : shownText(u);
            if (!MESSAGE_LETTERS.test(text)) continue;
            var el2 = isNode ? u.parentElement : u, apartHow = how.get(u);
            var mark = isNode ? '#text>' + tagOf(el2) + '|' + text
                              : String(u.tagName) + '#' + (attributeOf(u, 'id') || '') + '.' + classOf(u) + '|' + text;
            var byField = !isNode && besideField(u, doc, notes), field = byField ? notedField(u, doc) : null;
            var type = messageType(el2);
            // A field's note marked as an error is the page's own error on that field.
            if (!type && byField && apartHow === MARKED) type = 'error';
            out.push({ mark: mark, key: markKey(mark), text: text,
                       around: isNode ? '' : sentenceAround(u),
                       holdsField: !isNode && (holdsFieldInside(u) || fieldsLabel(u, doc)),
                       marked: apartHow === MARKED, regionOnly: apartHow === REGION, type: type,
                       code: !!el2.closest(CODE_PLACES), byField: byField,
                       fieldValue: field ? fieldValue(field) : null });
        }
        return out;
    }

    // Whether the element is a message set apart or lies inside one (read with that message).
    function withinMessage(el, how) {
        for (var m = el, up = 0; m && up <= 6; m = m.parentElement, up++) {
            if (how.get(m)) return true;
            if (holdsForm(m)) return false;
        }
        return false;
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

    // [] -> {origin, shown: [key, ...]}: the form's page before the click, the texts it shows
    // already (their keys)
    ops.answerPageBefore = function (doc) {
        var texts = shownTexts(doc), keys = [];
        for (var i = 0; i < texts.length; i++) keys.push(texts[i].key);
        try { if (doc.defaultView[RESTORED]) doc.defaultView[RESTORED] = false; } catch (e) { /* not noted */ }
        return { origin: documentLoad(doc).origin, shown: keys };
    };

    // [[locator, ...], [key, ...]] -> {origin, type, redirects, missing, emptied, shortPage,
    // texts: [{mark, text, ..., fresh}]}: the page after the answer; missing counts the locators
    // (the script's elements) that find no element in it, emptied says that the fields among
    // them all stand empty, shortPage that the page holds little text (a message of its own);
    // texts are those not shown before the click (fresh, by the keys before it) and the notes
    // of fields the page shows
    ops.answerPageAfter = function (doc, a) {
        var locators = isArray(a[0]) ? a[0] : [], before = isArray(a[1]) ? a[1] : [], missing = 0;
        // The located text fields and text areas, and those of them that stand empty: all of
        // them empty, the page reset its form.
        var fields = 0, empty = 0;
        for (var i = 0; i < locators.length; i++) {
            var found;
            try { found = resolve(doc, locators[i]).element; } catch (e) { missing++; continue; }
            if (!found || !ofKind(found, 'text')) continue;
            fields++;
            if (!String(found.value || '')) empty++;
        }
        var known = new Set(before), texts = [], all = shownTexts(doc);
        for (var k = 0; k < all.length; k++) {
            var t = all[k];
            t.fresh = !known.has(t.key);
            if (t.fresh || (t.byField && (t.marked || t.type))) texts.push(t);
        }
        var load = documentLoad(doc), body = doc.body ? String(doc.body.innerText || '') : '';
        return { origin: load.origin, type: load.type, redirects: load.redirects, missing: missing,
                 emptied: fields > 0 && empty === fields,
                 shortPage: body.replace(/\s+/g, '').length <= SHORT_PAGE_LETTERS, texts: texts };
    };
