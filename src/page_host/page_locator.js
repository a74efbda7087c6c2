// Page-access library, the locator: how a call's locator finds its element. Every function of
// the library that acts on an element finds it here, so the element tests and the run, which
// build their locators the same way, act on the same element. It runs inside the same function
// as page_access.js (PageAccessLibrary.cpp joins the files), after it, and shares its names.
//
// Elements are described by a locator, resolved again on every call:
//     {by: "id",   key}                 getElementById(key), else the elements named key
//                                       (hidden inputs and meta elements passed over)
//     {by: "name", key, index}          getElementsByName(key)[index || 0]
//     {by: "tag",  tag, index}          getElementsByTagName(tag)[index]   (tag "*" = all)
//     {by: "key",  tag, key}            the elements of that tag whose id or name attribute
//                                       equals key, in document order: none is a failure,
//                                       one is the element, several are a group
// and optionally  member: n             the n-th element of a group (a single element has none).
// A key is always compared as text; a key of digits is never a position. A look-up by key of
// radio buttons that no radio button has for its id or name finds the radio buttons that carry
// it as the binding their group shares (Angular's formcontrolname, ...), as the scan lists them.
// A key that the page drew anew at this load (see drawnKeys) stands for the key drawn now.
// Look-ups by id, name and key take two more optional fields:
//     kind: "text"|"select"|"radio"|"check"|"file"|"submit"
//                                       only form controls of a script row's kind are found
//                                       (never a form, a div or a hidden partner of that id
//                                       or name); positions of a name count them alone
//     near: [locator, ...]              the anchors: the record's confirmed fields and its
//                                       submit element, by which the record's form is known
//
// A look-up of a kind finds one element, also where several fit its key (a button in the page's
// header with the name of the form's submit, a Save at the top and the bottom of a form, a
// second copy in a closed details block): of those in the record's form (the form, or the part
// of the document outside every form, that holds the most of the anchors) where it holds any,
// the first that is shown and enabled, else the first shown, else the first. Only radio buttons
// and check boxes of one key looked up by key are a group: those in the record's form where it
// holds any. A look-up of no kind keeps the old engine's rules: by id or name the first element,
// by key a group of several.

    // ---- what the look-ups read of an element ---------------------------------------------

    function attributeOf(el, name) {
        try { return el.getAttribute ? el.getAttribute(name) : null; } catch (e) { return null; }
    }

    function tagOf(el) { return String(el.tagName || '').toUpperCase(); }
    function typeOf(el) { return String(el.type || '').toLowerCase(); }

    // Input types that hold no text a person types.
    var NOT_TEXT = { checkbox: 1, radio: 1, file: 1, submit: 1, image: 1, button: 1, reset: 1 };

    // Whether the element is a form control of a script row's kind. A submit row may also name
    // the link or image that the scan listed as the form's submit element.
    function ofKind(el, kind) {
        var tag = tagOf(el), type = typeOf(el);
        switch (kind) {
        case 'text': return tag === 'TEXTAREA' || (tag === 'INPUT' && !hasOwn.call(NOT_TEXT, type));
        case 'select': return tag === 'SELECT';
        case 'radio': return tag === 'INPUT' && type === 'radio';
        case 'check': return tag === 'INPUT' && type === 'checkbox';
        case 'file': return tag === 'INPUT' && type === 'file';
        case 'submit': return tag === 'INPUT' || tag === 'BUTTON' || tag === 'A' || tag === 'IMG' || tag === 'AREA';
        default: fail('bad kind');
        }
    }

    // The kinds whose elements of one key are one group.
    var GROUP_KINDS = { radio: 1, check: 1 };

    function kindOf(loc) {
        return loc.kind === undefined || loc.kind === null ? null : needText(loc.kind, 'kind');
    }

    // A field the user fills by name: hidden inputs and meta elements are passed over. Some
    // frameworks write a hidden input of the same name before each check box, and a page's
    // <meta name="description"> comes before any field of that name.
    function fillable(el) {
        var tag = tagOf(el);
        return tag !== 'META' && !(tag === 'INPUT' && typeOf(el) === 'hidden');
    }

    function formOf(el) {
        if (el.form) return el.form;
        return typeof el.closest === 'function' ? el.closest('form') : null;
    }

    // Whether the element lies in a closed details block (its summary aside), whose content the
    // engine may lay out without showing it.
    function inClosedDetails(el) {
        for (var child = el, n = el.parentElement; n; child = n, n = n.parentElement) {
            if (tagOf(n) === 'DETAILS' && !n.open && tagOf(child) !== 'SUMMARY')
                return true;
        }
        return false;
    }

    // Whether a person sees the element: it has a box (not display:none, not inside a closed
    // details block or a hidden ancestor) and is not made invisible. A browser that can tell
    // (checkVisibility) also counts content it skips rendering as not shown.
    function shown(el) {
        if (typeof el.checkVisibility === 'function' &&
            !el.checkVisibility({ checkVisibilityCSS: true, visibilityProperty: true }))
            return false;
        if (inClosedDetails(el)) return false;
        if (typeof el.getClientRects !== 'function' || el.getClientRects().length === 0) return false;
        var view = el.ownerDocument && el.ownerDocument.defaultView;
        var style = view && view.getComputedStyle ? view.getComputedStyle(el) : null;
        return !style || style.visibility === 'visible';
    }

    // Whether the element takes a person's input (a control of a disabled fieldset does not).
    function enabled(el) {
        return !(typeof el.matches === 'function' ? el.matches(':disabled') : el.disabled);
    }

    // ---- the record's form ------------------------------------------------------------------

    // The part of the document that holds the record: of the forms (and the part outside every
    // form, null) that hold elements of the look-up's anchors, the one that holds elements of
    // the most anchors; on a tie the one met first (anchors in their order, each one's elements
    // best first). undefined when no anchor is on the page.
    function recordForm(doc, loc) {
        if (!isArray(loc.near)) return undefined;
        var forms = [], counts = [];
        for (var i = 0; i < loc.near.length; i++) {
            var n = loc.near[i], list;
            if (!n || typeof n !== 'object' || n.near) continue;
            try { list = candidatesOf(doc, n); } catch (e) { continue; }
            var counted = [];
            for (var k = 0; k < list.length; k++) {
                var f = formOf(list[k]);
                if (counted.indexOf(f) >= 0) continue;
                counted.push(f);
                var at = forms.indexOf(f);
                if (at < 0) { forms.push(f); counts.push(1); } else counts[at]++;
            }
        }
        var best = -1;
        for (var j = 0; j < forms.length; j++) {
            if (best < 0 || counts[j] > counts[best]) best = j;
        }
        return best < 0 ? undefined : forms[best];
    }

    // The elements of `list` in the record's form; all of them when it holds none (or no
    // anchor tells the form).
    function inRecordForm(doc, loc, list) {
        if (list.length < 2) return list;
        var form = recordForm(doc, loc);
        if (form === undefined) return list;
        var inside = [];
        for (var i = 0; i < list.length; i++) {
            if (formOf(list[i]) === form) inside.push(list[i]);
        }
        return inside.length ? inside : list;
    }

    // The one element a look-up of a kind takes of those that fit it (see the head of this file);
    // null when none fits.
    function chosen(doc, loc, list) {
        if (list.length < 2) return list.length ? list[0] : null;
        var pool = inRecordForm(doc, loc, list), firstShown = null;
        if (pool.length < 2) return pool[0];
        for (var i = 0; i < pool.length; i++) {
            if (!shown(pool[i])) continue;
            if (enabled(pool[i])) return pool[i];
            if (!firstShown) firstShown = pool[i];
        }
        return firstShown || pool[0];
    }

    // ---- the elements that fit a locator ----------------------------------------------------

    function pushNew(list, el) { if (list.indexOf(el) < 0) list.push(el); }

    // The elements of the id look-up, best first: the elements with that id, then the fields of
    // that name. Forms of the web frameworks write name="phone" id="id_phone", the scan keys
    // such a field id "phone", and scripts and saved configurations keep that key. Without a
    // kind: the element of that id, else the fields of that name.
    function idCandidates(doc, id, kind) {
        var out = [], i, byId = doc.getElementById(id);
        if (kind === null) {
            if (byId) return [byId];
        } else if (byId && ofKind(byId, kind)) {
            out.push(byId);
        } else if (byId) {
            // Another element of that id may be the control (ids are not always unique).
            var all = doc.getElementsByTagName('*');
            for (i = 0; i < all.length; i++) {
                if (all[i].id === id && ofKind(all[i], kind)) pushNew(out, all[i]);
            }
        }
        if (id === '') return out;
        var named = doc.getElementsByName(id);
        for (i = 0; i < named.length; i++) {
            if (fillable(named[i]) && (kind === null || ofKind(named[i], kind))) pushNew(out, named[i]);
        }
        return out;
    }

    // The attributes by which a page's framework groups radio buttons that have no name.
    var BINDINGS = ['formcontrolname', 'ng-reflect-name', 'ng-model', 'v-model', 'x-model'];

    function boundTo(el, key) {
        if (attributeOf(el, 'name')) return false;
        for (var i = 0; i < BINDINGS.length; i++) {
            var b = attributeOf(el, BINDINGS[i]);
            if (b) return b === key;
        }
        return false;
    }

    // The elements of that tag whose id or name attribute is the key, of the kind; radio
    // buttons that none has for its id or name, those bound to it.
    function keyCandidates(doc, loc, kind) {
        var key = keyNow(doc, needText(loc.key, 'key'));
        var tag = loc.tag === undefined || loc.tag === null ? '*' : needText(loc.tag, 'tag');
        var list = doc.getElementsByTagName(tag), out = [], i;
        for (i = 0; i < list.length; i++) {
            if ((attributeOf(list[i], 'id') === key || attributeOf(list[i], 'name') === key) &&
                (kind === null || ofKind(list[i], kind)))
                out.push(list[i]);
        }
        if (!out.length && kind === 'radio') {
            for (i = 0; i < list.length; i++) {
                if (ofKind(list[i], kind) && boundTo(list[i], key)) out.push(list[i]);
            }
        }
        return out;
    }

    // The position a look-up by name asks for (0 without one).
    function positionOf(loc) {
        return loc.index === undefined || loc.index === null ? 0 : needIndex(loc.index, 'index');
    }

    // Every element that fits the locator, best first (member aside).
    function candidatesOf(doc, loc) {
        if (!loc || typeof loc !== 'object') fail('bad locator');
        var kind = kindOf(loc), i;
        switch (loc.by) {
        case 'id':
            return idCandidates(doc, keyNow(doc, needText(loc.key, 'key')), kind);
        case 'name': {
            var named = doc.getElementsByName(keyNow(doc, needText(loc.key, 'key'))), out = [];
            for (i = 0; i < named.length; i++) {
                if (kind === null || ofKind(named[i], kind)) out.push(named[i]);
            }
            return out;
        }
        case 'tag': {
            var tagged = doc.getElementsByTagName(needText(loc.tag, 'tag'));
            i = needIndex(loc.index, 'index');
            return i < tagged.length ? [tagged[i]] : [];
        }
        case 'key':
            return keyCandidates(doc, loc, kind);
        default:
            fail('bad locator');
        }
    }

    // ---- radio buttons of no name -----------------------------------------------------------

    // The elements by which a page marks a group of radio buttons that have no name:
    // role="radiogroup", a fieldset, a component library's group element.
    var GROUP_MARKS = '[role="radiogroup" i], fieldset, .el-radio-group, .ant-radio-group';

    function unboundRadio(el) {
        if (tagOf(el) !== 'INPUT' || typeOf(el) !== 'radio' || attributeOf(el, 'name')) return false;
        for (var i = 0; i < BINDINGS.length; i++) {
            if (attributeOf(el, BINDINGS[i])) return false;
        }
        return true;
    }

    function groupMarkOf(el) {
        return typeof el.closest === 'function' ? el.closest(GROUP_MARKS) : null;
    }

    // The radio buttons of no name and no binding that share the nearest group mark of `el`
    // (one of them); null when `el` is not such a button or has no group mark around it.
    function radioGroupOf(el) {
        if (!el || !unboundRadio(el)) return null;
        var mark = groupMarkOf(el);
        if (!mark) return null;
        var inside = mark.getElementsByTagName('input'), out = [];
        for (var i = 0; i < inside.length; i++) {
            if (unboundRadio(inside[i]) && groupMarkOf(inside[i]) === mark) out.push(inside[i]);
        }
        return out;
    }

    var DRAWN = '__ffillDrawnKeys';

    // The key drawn at this load for a key the page drew anew, else the key itself.
    function keyNow(doc, key) {
        var drawn = doc[DRAWN];
        return drawn && hasOwn.call(drawn, key) ? drawn[key] : key;
    }

    // ---- the look-up ------------------------------------------------------------------------

    // Returns {element} or {group: [elements]}.
    function resolve(doc, loc) {
        var list = candidatesOf(doc, loc), kind = kindOf(loc), found = null, group = null;
        if (loc.by === 'name' && positionOf(loc) > 0) {
            // A position among the elements of the name (of the kind).
            found = list[positionOf(loc)] || null;
        } else if (loc.by === 'key' && (kind === null || hasOwn.call(GROUP_KINDS, kind))) {
            if (kind !== null) list = inRecordForm(doc, loc, list);
            if (list.length === 1) found = list[0];
            else if (list.length > 1) group = list;
        } else if (kind === null) {
            found = list.length ? list[0] : null;
        } else {
            found = chosen(doc, loc, list);
        }
        if (!found && !group) fail('no element');
        if (loc.member !== undefined && loc.member !== null) {
            var m = needIndex(loc.member, 'member');
            if (!group) fail('not a group');
            if (m >= group.length) fail('no member ' + m);
            return { element: group[m] };
        }
        return group ? { group: group } : { element: found };
    }

    function element(doc, loc) {
        var t = resolve(doc, loc);
        if (!t.element) fail('a group has no such property');
        return t.element;
    }

    // The members of a look-up: its group; a radio button of no name stands for the buttons of
    // the group marked around it (radioGroupOf); any other element is a group of one.
    function groupMembers(doc, loc) {
        var t = resolve(doc, loc);
        return t.group || radioGroupOf(t.element) || [t.element];
    }

    // ---- the forms beside the record's ------------------------------------------------------

    // [anchors] -> [[name, ...], ...]: the names of the controls of each form of the document but
    // the record's (the one that holds the most of the anchors; see recordForm), in document
    // order; none when no anchor tells the record's form. A post that names only controls of one
    // of them is that form's, not the record's.
    ops.formsBeside = function (doc, a) {
        if (!isArray(a[0])) fail('bad anchors');
        var record = recordForm(doc, { near: a[0] }), out = [];
        if (record === undefined) return out;
        for (var i = 0; i < doc.forms.length; i++) {
            var form = doc.forms[i], names = [];
            if (form === record) continue;
            for (var k = 0; k < form.elements.length; k++) {
                var name = attributeOf(form.elements[k], 'name');
                if (name && names.indexOf(name) < 0) names.push(name);
            }
            out.push(names);
        }
        return out;
    };
