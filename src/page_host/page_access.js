// Page-access library. Every DOM operation of the program is one call of
//     window.__ffill.invoke(framePath, functionName, args)
// in the page's main world, so that the page's own properties (onchange, ...) are visible.
// framePath is an array of frame indexes ([] = top document, [2] = window.frames[2].document);
// args is an array of JSON values. The answer is always a plain object {ok, value, error}:
// a missing frame, element or property, or any exception, is ok:false and changes nothing
// further, so a caller can skip the statement and try its fall-back. A call that types gives
// the page its turn before the keys and answers {ok: true, later: n} at once; its answer is
// then asked for by window.__ffill.settle(n) until it has come.
//
// Elements are named by locators (JSON objects resolved again on every call); how a locator
// finds its element is the locator's own file, page_locator.js.
//
// The library is four files that PageAccessLibrary.cpp joins inside one function: this one
// (the functions the program calls), page_locator.js (the look-ups), page_requests.js (the
// request log) and page_answer.js (what the answer page shows).
'use strict';
    var VERSION = 6;
    if (window.__ffill && window.__ffill.version === VERSION)
        return;

    var isArray = Array.isArray;
    var hasOwn = Object.prototype.hasOwnProperty;
    var CHOSEN_PATH = '__ffillChosenPath';

    function Failure(message) { this.message = message; }
    function fail(message) { throw new Failure(message); }

    function isIndex(n) { return typeof n === 'number' && isFinite(n) && Math.floor(n) === n && n >= 0; }
    function needIndex(n, what) { if (!isIndex(n)) fail('bad ' + what); return n; }
    function needText(s, what) { if (typeof s !== 'string') fail('bad ' + what); return s; }
    function primitive(v) {
        if (v === undefined || v === null) return null;
        var t = typeof v;
        if (t === 'string' || t === 'boolean') return v;
        if (t === 'number') return isFinite(v) ? v : null;
        fail('not a plain value');
    }

    // ---- documents -------------------------------------------------------------------

    function windowAt(path) {
        var w = window;
        if (path === undefined || path === null) path = [];
        if (!isArray(path)) fail('bad frame path');
        for (var i = 0; i < path.length; i++) {
            var n = needIndex(path[i], 'frame index');
            var next = null;
            try { if (n < w.frames.length) next = w.frames[n]; } catch (e) { next = null; }
            if (!next) fail('no frame ' + n);
            w = next;
        }
        return w;
    }

    function documentAt(path) {
        var w = windowAt(path), d = null;
        try { d = w.document; } catch (e) { fail('frame of another origin'); }
        if (!d) fail('no document');
        return d;
    }

    // ---- what the functions answer of an element ----------------------------------------

    function describe(el) {
        return {
            tagName: String(el.tagName || ''),
            type: typeof el.type === 'string' ? el.type : null,
            id: attributeOf(el, 'id'),
            name: attributeOf(el, 'name'),
            value: typeof el.value === 'string' ? el.value : null,
            checked: typeof el.checked === 'boolean' ? el.checked : null
        };
    }

    function readProperty(el, name) {
        needText(name, 'property');
        if (!(name in el)) fail('no property ' + name);
        return primitive(el[name]);
    }

    function writeProperty(el, name, value) {
        needText(name, 'property');
        if (!(name in el)) fail('no property ' + name);
        el[name] = value;
        return primitive(el[name]);
    }

    function optionsOf(el) {
        var o = el.options;
        if (!o || typeof o.length !== 'number') fail('no options');
        return o;
    }

    // ---- writes as a person's input makes them ----------------------------------------
    // A page's own script hears of a value only through the events a person's input raises,
    // and a framework may keep its own accessor on the element (React's value tracker), which
    // takes a write through the element's `value` property for its own and then sees no change.
    // So a value goes in through the setter of the element's prototype, with the events.

    function fire(el, type, bubbles) {
        var view = (el.ownerDocument && el.ownerDocument.defaultView) || window;
        var Make = type.indexOf('focus') === 0 || type === 'blur' ? view.FocusEvent : view.Event;
        el.dispatchEvent(new Make(type, { bubbles: bubbles }));
    }

    // The property's setter of the element's prototype chain (not one put on the element).
    function ownSetter(el, name) {
        for (var p = Object.getPrototypeOf(el); p; p = Object.getPrototypeOf(p)) {
            var d = Object.getOwnPropertyDescriptor(p, name);
            if (d) return d.set || null;
        }
        return null;
    }

    function setOwn(el, name, value) {
        var set = ownSetter(el, name);
        if (set) set.call(el, value);
        else el[name] = value;
    }

    // Whether a person types the element's value (text fields and text areas).
    function typed(el) {
        var tag = tagOf(el);
        return tag === 'TEXTAREA' || (tag === 'INPUT' && !hasOwn.call(NOT_TEXT, typeOf(el)));
    }

    // ---- typing --------------------------------------------------------------------------
    // A person's keystroke raises keydown, keypress and beforeinput, then the character goes in
    // and "input" follows, then keyup; a page that cancels the keydown, the keypress or the
    // beforeinput keeps the character out. Pages count, copy, total, mask, filter and upper-case
    // on those events, so a text goes in key by key: each character after what the field holds
    // once the page's handlers of the one before have run (the caret at the end), the first one
    // over the text the field held (as a person types over it selected). Line breaks go into a
    // text area without key events (a page may take Enter for "send"); a one-line field drops
    // them, as its value does. Fields whose value takes no text half typed (numbers, dates,
    // e-mail and web addresses) get the whole text at once, with the key events of its last
    // character around it; a text longer than TYPED_LIMIT is pasted.

    // Input types typed key by key (what the browser takes for a text field among them), and
    // the longest text typed so: a longer one (a document's text) is pasted, as a person enters
    // it, and typing it would take time that grows with the square of its length.
    var KEYED_TYPES = { text: 1, search: 1, tel: 1, password: 1 };
    var TYPED_LIMIT = 1000;

    // The keys of a US keyboard's characters besides letters and digits: [keyCode, code, shift].
    var KEYS = {
        ' ': [32, 'Space', 0], '.': [190, 'Period', 0], ',': [188, 'Comma', 0], '-': [189, 'Minus', 0],
        '=': [187, 'Equal', 0], '/': [191, 'Slash', 0], ';': [186, 'Semicolon', 0], "'": [222, 'Quote', 0],
        '[': [219, 'BracketLeft', 0], ']': [221, 'BracketRight', 0], '\\': [220, 'Backslash', 0],
        '`': [192, 'Backquote', 0], '>': [190, 'Period', 1], '<': [188, 'Comma', 1], '_': [189, 'Minus', 1],
        '+': [187, 'Equal', 1], '?': [191, 'Slash', 1], ':': [186, 'Semicolon', 1], '"': [222, 'Quote', 1],
        '{': [219, 'BracketLeft', 1], '}': [221, 'BracketRight', 1], '|': [220, 'Backslash', 1],
        '~': [192, 'Backquote', 1], ')': [48, 'Digit0', 1], '!': [49, 'Digit1', 1], '@': [50, 'Digit2', 1],
        '#': [51, 'Digit3', 1], '$': [52, 'Digit4', 1], '%': [53, 'Digit5', 1], '^': [54, 'Digit6', 1],
        '&': [55, 'Digit7', 1], '*': [56, 'Digit8', 1], '(': [57, 'Digit9', 1]
    };

    // The key that types `ch`: {keyCode, code, shift}; keyCode 0 for a character of no key.
    function keyOf(ch) {
        var c = ch.charCodeAt(0);
        if (c >= 48 && c <= 57) return { keyCode: c, code: 'Digit' + ch, shift: false };
        if (c >= 97 && c <= 122) return { keyCode: c - 32, code: 'Key' + ch.toUpperCase(), shift: false };
        if (c >= 65 && c <= 90) return { keyCode: c, code: 'Key' + ch, shift: true };
        var k = hasOwn.call(KEYS, ch) ? KEYS[ch] : null;
        return k ? { keyCode: k[0], code: k[1], shift: k[2] === 1 } : { keyCode: 0, code: '', shift: false };
    }

    function viewOf(el) { return (el.ownerDocument && el.ownerDocument.defaultView) || window; }

    // An event's legacy key fields, where the browser's constructor left them out.
    function legacyField(e, name, value) {
        if (e[name] !== value) Object.defineProperty(e, name, { value: value, configurable: true });
    }

    // The key event `type` of character `ch` (with Ctrl held when `ctrl`) raised on the element;
    // false when the page cancelled it.
    function keyEvent(el, type, ch, ctrl) {
        var view = viewOf(el), k = keyOf(ch), press = type === 'keypress';
        var code = press ? ch.codePointAt(0) : k.keyCode;
        var e = new view.KeyboardEvent(type, {
            key: ch, code: k.code, shiftKey: k.shift, ctrlKey: !!ctrl, bubbles: true, cancelable: true,
            composed: true, view: view, keyCode: code, charCode: press ? code : 0, which: code
        });
        legacyField(e, 'keyCode', code);
        legacyField(e, 'charCode', press ? code : 0);
        legacyField(e, 'which', code);
        return el.dispatchEvent(e);
    }

    // Raises "beforeinput" (cancelable) or "input" on the element; false when the page
    // cancelled it.
    function inputEvent(el, type, data, inputType) {
        var view = viewOf(el), Make = view.InputEvent || view.Event;
        return el.dispatchEvent(new Make(type, { bubbles: true, cancelable: type === 'beforeinput', composed: true,
                                                 data: data, inputType: inputType }));
    }

    // One insertion as typing makes it: beforeinput, the new value, input; false when the
    // page cancelled it.
    function insert(el, set, value, data, inputType) {
        if (!inputEvent(el, 'beforeinput', data, inputType)) return false;
        set.call(el, value);
        inputEvent(el, 'input', data, inputType);
        return true;
    }

    function typeKeys(el, set, text) {
        var area = tagOf(el) === 'TEXTAREA', over = false;
        for (var i = 0; i < text.length; i++) {
            var ch = text.charAt(i), c = text.charCodeAt(i);
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.length) {
                ch = text.substring(i, i + 2);
                i++;
            }
            if (ch === '\r' || ch === '\n') {
                if (ch === '\r' && text.charAt(i + 1) === '\n') i++;
                if (area && insert(el, set, (over ? String(el.value) : '') + '\n', null, 'insertLineBreak')) over = true;
                continue;
            }
            if (keyEvent(el, 'keydown', ch) && keyEvent(el, 'keypress', ch) &&
                insert(el, set, (over ? String(el.value) : '') + ch, ch, 'insertText'))
                over = true;
            keyEvent(el, 'keyup', ch);
        }
    }

    // A long text as a person enters it: pasted with Ctrl+V (its keydown and keyup, no keypress),
    // "beforeinput" and "input" of the paste.
    function paste(el, set, text) {
        if (keyEvent(el, 'keydown', 'v', true) && inputEvent(el, 'beforeinput', text, 'insertFromPaste')) {
            set.call(el, text);
            inputEvent(el, 'input', text, 'insertFromPaste');
        }
        keyEvent(el, 'keyup', 'v', true);
    }

    // A text that is not empty, whole, between the key events of its last character.
    function typeAtOnce(el, set, text) {
        var ch = text.charAt(text.length - 1);
        keyEvent(el, 'keydown', ch);
        keyEvent(el, 'keypress', ch);
        set.call(el, text);
        inputEvent(el, 'input', ch, 'insertText');
        keyEvent(el, 'keyup', ch);
    }

    // A value that comes later: the answer of a typing that gave the page its turn. The
    // functions that run steps go on with the next step once it has come; a call that ends
    // with one answers later (see invoke and settle).
    var Later = Promise;

    // The page's turn: what it put off from the events just raised runs before the answer
    // comes: its framework's updates (those put off to the end of the task, as Vue's are, and
    // those posted as tasks of their own, as React's scheduler posts them) and the tasks its
    // handlers posted. One message task, which the browser runs after those and never holds
    // back (a timer waits a millisecond at least, and up to a second in a hidden window).
    // Each window's channel is made once: the turns waiting on it, in order, and the port that
    // posts them.
    var turnChannels = new WeakMap();
    function pageTurn(el) {
        var view = viewOf(el), turns = turnChannels.get(view);
        if (!turns) {
            var channel = new view.MessageChannel();
            turns = { waiting: [], port: channel.port2 };
            channel.port1.onmessage = function () { turns.waiting.shift()(); };
            turnChannels.set(view, turns);
        }
        return new Later(function (resolve) {
            turns.waiting.push(resolve);
            turns.port.postMessage(null);
        });
    }

    // The pointer and mouse event `type` that a person's click raises on the element (without
    // a place: measuring the element's box would make the browser lay out the page at every
    // field).
    function pointerEvent(el, type) {
        var view = viewOf(el), down = type === 'pointerdown' || type === 'mousedown';
        var Make = type.indexOf('pointer') === 0 ? view.PointerEvent || view.MouseEvent : view.MouseEvent;
        el.dispatchEvent(new Make(type, { bubbles: true, cancelable: true, composed: true, view: view, button: 0,
                                          buttons: down ? 1 : 0, pointerType: 'mouse', isPrimary: true }));
    }

    // The click a person makes into a field to type: pointer and mouse down, the focus, pointer
    // and mouse up, the click (the focus without moving the document's focus, so that no other
    // field hears a blur a person did not make).
    function clickToType(el) {
        pointerEvent(el, 'pointerdown');
        pointerEvent(el, 'mousedown');
        fire(el, 'focus', false);
        fire(el, 'focusin', true);
        pointerEvent(el, 'pointerup');
        pointerEvent(el, 'mouseup');
        pointerEvent(el, 'click');
    }

    // Text as typing leaves it: the click into the field and its focus, the page's turn (a
    // widget that opens on the focus is there for the keys), then the keys, "change" and blur,
    // all of them as the browser raises them. An empty text clears the field as a deletion
    // does. Answers later, once the text is in.
    function typeText(el, text) {
        clickToType(el);
        return pageTurn(el).then(function () {
            var set = ownSetter(el, 'value') || function (v) { this.value = v; };
            if (text === '') {
                set.call(el, '');
                inputEvent(el, 'input', null, 'deleteContentBackward');
            } else if (tagOf(el) === 'TEXTAREA' || hasOwn.call(KEYED_TYPES, typeOf(el))) {
                if (text.length > TYPED_LIMIT) paste(el, set, text);
                else typeKeys(el, set, text);
            } else {
                typeAtOnce(el, set, text);
            }
            fire(el, 'change', true);
            fire(el, 'blur', false);
            fire(el, 'focusout', true);
        });
    }

    // The element's value, typed where a person types it (the value read back comes later);
    // other elements (a select written by a site's own steps, which raise their events
    // themselves) take it as it is.
    function writeValue(el, value) {
        var text = value === null || value === undefined ? '' : String(value);
        if (!typed(el)) {
            el.value = text;
            return primitive(el.value);
        }
        return typeText(el, text).then(function () { return primitive(el.value); });
    }

    // A check box or radio button brought into `on` as a person's click brings it: the click
    // (its "click", "input" and "change" events); where the click does not take (the element
    // is disabled, or the page cancels the click), the state is set and "input" and "change"
    // are raised. A radio button is never clicked off.
    function checkAsUser(el, on) {
        if (typeof el.checked !== 'boolean') fail('no checked state');
        on = !!on;
        if (el.checked === on) return on;
        if (on || typeOf(el) !== 'radio') el.click();
        if (el.checked !== on) {
            setOwn(el, 'checked', on);
            fire(el, 'input', true);
            fire(el, 'change', true);
        }
        return el.checked;
    }

    // Option i chosen as a person's choice makes it: by its place, so that options sharing a
    // value ("请选择" and "不限" both "") stay apart, then bubbling "input" and "change", so that
    // the page's own handlers run.
    function chooseIndexAsUser(el, i) {
        el.selectedIndex = i;
        fire(el, 'input', true);
        fire(el, 'change', true);
        return i;
    }

    // The value set as a user's choice sets it (an option by its value), then the events.
    function chooseAsUser(el, value) {
        el.value = value === null || value === undefined ? '' : String(value);
        fire(el, 'input', true);
        fire(el, 'change', true);
        return primitive(el.value);
    }

    function withoutBlanks(s) { return s.split(' ').join(''); }

    function fileName(path) {
        var s = String(path), cut = Math.max(s.lastIndexOf('/'), s.lastIndexOf('\\'));
        return s.substring(cut + 1);
    }

    // The full path of the file chosen for a file field through the program, while the field
    // still holds that file; "" otherwise.
    function heldFile(el) {
        var p = el[CHOSEN_PATH];
        if (typeof p === 'string' && el.files && el.files.length > 0 && el.files[0].name === fileName(p))
            return p;
        return '';
    }

    // The element that has the focus, looking into same-origin frames.
    function deepActiveElement() {
        var a = document.activeElement;
        for (var depth = 0; a && depth < 16; depth++) {
            var inner = null;
            try { inner = a.contentDocument ? a.contentDocument.activeElement : null; } catch (e) { inner = null; }
            if (!inner) break;
            a = inner;
        }
        return a;
    }

    // ---- disabled marks ---------------------------------------------------------------
    // The browser disables form controls by themselves; links and other elements ignore the
    // disabled property. For those, one guard per document cancels clicks and Enter presses
    // whose target is, or lies inside, an element that carries the disabled attribute.

    var GUARD = '__ffillDisabledGuard';
    var DISABLED_BY_BROWSER = { BUTTON: 1, INPUT: 1, SELECT: 1, TEXTAREA: 1, OPTGROUP: 1, OPTION: 1, FIELDSET: 1 };

    function disabledByBrowser(el) {
        return hasOwn.call(DISABLED_BY_BROWSER, String(el.tagName || '').toUpperCase());
    }

    function guardDisabled(doc) {
        if (doc[GUARD]) return;
        var cancel = function (e) {
            for (var n = e.target; n && n.nodeType === 1; n = n.parentNode) {
                if (!disabledByBrowser(n) && n.hasAttribute('disabled')) {
                    e.preventDefault();
                    e.stopImmediatePropagation();
                    return;
                }
            }
        };
        doc.addEventListener('click', cancel, true);
        doc.addEventListener('auxclick', cancel, true);
        doc.addEventListener('keydown', function (e) { if (e.key === 'Enter') cancel(e); }, true);
        Object.defineProperty(doc, GUARD, { value: true, configurable: true });
    }

    function markDisabled(doc, el, on) {
        el.disabled = on;
        if (on) el.setAttribute('disabled', '');
        else el.removeAttribute('disabled');
        if (!disabledByBrowser(el)) guardDisabled(doc);
        return !!el.disabled;
    }

    // ---- functions -------------------------------------------------------------------
    // Each receives the resolved document and the argument array.

    var ops = {
        // [locator] -> {kind: "element"|"group", length, tagName, type, id, name, value, checked}
        // (for a group the element fields are those of its first member)
        lookup: function (doc, a) {
            var t = resolve(doc, a[0]);
            var d = describe(t.element || t.group[0]);
            d.kind = t.element ? 'element' : 'group';
            d.length = t.element ? 1 : t.group.length;
            return d;
        },
        // [locator] -> [{tagName, type, id, name, value, checked}, ...] of a group's members
        // (a radio button of no name: the buttons of the group marked around it)
        members: function (doc, a) {
            var t = resolve(doc, a[0]), list = t.group || radioGroupOf(t.element);
            if (!list) fail('not a group');
            var out = [];
            for (var i = 0; i < list.length; i++) out.push(describe(list[i]));
            return out;
        },
        // [locator] -> number of a group's members, or the element's own length (a select's options)
        length: function (doc, a) {
            var t = resolve(doc, a[0]);
            if (t.group) return t.group.length;
            if (typeof t.element.length !== 'number') fail('no length');
            return t.element.length;
        },
        getValue: function (doc, a) {
            var el = element(doc, a[0]);
            if (!('value' in el)) fail('no value');
            return primitive(el.value);
        },
        // [locator, text] -> the value read back
        setValue: function (doc, a) {
            var el = element(doc, a[0]);
            if (!('value' in el)) fail('no value');
            return writeValue(el, a[1]);
        },
        getChecked: function (doc, a) {
            var el = element(doc, a[0]);
            if (typeof el.checked !== 'boolean') fail('no checked state');
            return el.checked;
        },
        // [locator, bool] -> the state read back (as a person's click changes it)
        setChecked: function (doc, a) { return checkAsUser(element(doc, a[0]), a[1]); },
        // [locator] -> [{text, value, selected}, ...]
        getOptions: function (doc, a) {
            var o = optionsOf(element(doc, a[0])), out = [];
            for (var i = 0; i < o.length; i++)
                out.push({ text: String(o[i].text), value: String(o[i].value), selected: !!o[i].selected });
            return out;
        },
        getSelectedIndex: function (doc, a) {
            var el = element(doc, a[0]);
            if (typeof el.selectedIndex !== 'number') fail('no selected index');
            return el.selectedIndex;
        },
        // [locator, n] -> the index read back
        setSelectedIndex: function (doc, a) {
            var el = element(doc, a[0]);
            if (typeof el.selectedIndex !== 'number') fail('no selected index');
            if (typeof a[1] !== 'number' || !isFinite(a[1])) fail('bad index');
            el.selectedIndex = a[1];
            return el.selectedIndex;
        },
        // [locator, text] -> {index, value}: the first option whose text equals `text` exactly
        // is chosen as a person chooses it; {index: -1, value: null} when none has the text
        // (nothing changes).
        chooseOptionByText: function (doc, a) {
            var el = element(doc, a[0]);
            var text = needText(a[1], 'text');
            var o = optionsOf(el);
            for (var i = 0; i < o.length; i++) {
                if (String(o[i].text) === text) {
                    chooseIndexAsUser(el, i);
                    return { index: i, value: String(o[i].value) };
                }
            }
            return { index: -1, value: null };
        },
        // [locator, k, value] -> the value read back: option k chosen as a person chooses it
        // when it has that value, else the value set (the option list changed meanwhile)
        chooseOptionAt: function (doc, a) {
            var el = element(doc, a[0]), k = needIndex(a[1], 'option'), o = optionsOf(el);
            var value = a[2] === null || a[2] === undefined ? '' : String(a[2]);
            if (k < o.length && String(o[k].value) === value) {
                chooseIndexAsUser(el, k);
                return primitive(el.value);
            }
            return chooseAsUser(el, value);
        },
        // [locator, text] -> the value read back: the value set as a user's choice sets it, then
        // bubbling "input" and "change" events, so that the page's own handlers run (a city list
        // filled from the province chosen)
        chooseValue: function (doc, a) {
            var el = element(doc, a[0]);
            if (!('value' in el)) fail('no value');
            return chooseAsUser(el, a[1]);
        },
        // [locator, text, blankFree] -> the index of the option chosen as chooseValue chooses
        // (its value, then "input" and "change"), -1 when no option has the text (nothing
        // changes): the first option whose text equals `text`, or with `blankFree` equals it
        // once every blank (U+0020) is taken out of both
        chooseOption: function (doc, a) {
            var el = element(doc, a[0]), text = needText(a[1], 'text'), o = optionsOf(el);
            var bare = withoutBlanks(text);
            for (var i = 0; i < o.length; i++) {
                var t = String(o[i].text);
                if (t === text || (a[2] === true && withoutBlanks(t) === bare))
                    return chooseIndexAsUser(el, i);
            }
            return -1;
        },
        // [locator] -> true: dispatches a bubbling "change" event (runs the onchange property
        // and every listener)
        fireChange: function (doc, a) {
            var el = element(doc, a[0]);
            var view = (el.ownerDocument && el.ownerDocument.defaultView) || window;
            el.dispatchEvent(new view.Event('change', { bubbles: true }));
            return true;
        },
        // [locator] -> true: calls the function held in the element's onchange property, with
        // the element as `this` and no arguments; fails when the property holds no function
        callOnchange: function (doc, a) {
            var el = element(doc, a[0]);
            var handler = el.onchange;
            if (typeof handler !== 'function') fail('no change handler');
            handler.call(el);
            return true;
        },
        click: function (doc, a) {
            var el = element(doc, a[0]);
            if (typeof el.click !== 'function') fail('cannot be clicked');
            el.click();
            return true;
        },
        focus: function (doc, a) {
            var el = element(doc, a[0]);
            if (typeof el.focus !== 'function') fail('cannot take the focus');
            el.focus();
            if (doc.activeElement !== el) fail('did not take the focus');
            return true;
        },
        // [locator, name] / [locator, name, value]: a property the element has
        getProperty: function (doc, a) { return readProperty(element(doc, a[0]), a[1]); },
        setProperty: function (doc, a) { return writeProperty(element(doc, a[0]), a[1], a[2]); },
        getInnerHTML: function (doc, a) { return readProperty(element(doc, a[0]), 'innerHTML'); },
        getInnerText: function (doc, a) { return readProperty(element(doc, a[0]), 'innerText'); },
        getTagName: function (doc, a) { return readProperty(element(doc, a[0]), 'tagName'); },
        getType: function (doc, a) { return readProperty(element(doc, a[0]), 'type'); },
        getDisabled: function (doc, a) { return readProperty(element(doc, a[0]), 'disabled'); },
        setDisabled: function (doc, a) { return writeProperty(element(doc, a[0]), 'disabled', !!a[1]); },
        // [locator, name] -> the attribute's text, failure when absent
        getAttribute: function (doc, a) {
            var v = attributeOf(element(doc, a[0]), needText(a[1], 'attribute'));
            if (v === null) fail('no attribute');
            return v;
        },
        // [] -> outer HTML of the document element
        documentHtml: function (doc) {
            if (!doc.documentElement) fail('no document element');
            return doc.documentElement.outerHTML;
        },
        // [tag] -> number of elements of that tag ("*" = all)
        tagCount: function (doc, a) { return doc.getElementsByTagName(needText(a[0], 'tag')).length; },
        // [tag, {innerText: bool, innerHTML: bool}] ->
        //   [{index, tagName, attributes: {name: value}, value, checked, type, innerText?, innerHTML?}]
        elementsOfTag: function (doc, a) {
            var list = doc.getElementsByTagName(needText(a[0], 'tag'));
            var want = a[1] && typeof a[1] === 'object' ? a[1] : {};
            var out = [];
            for (var i = 0; i < list.length; i++) {
                var el = list[i], attrs = {};
                var at = el.attributes || [];
                for (var k = 0; k < at.length; k++) attrs[at[k].name] = at[k].value;
                var d = {
                    index: i,
                    tagName: String(el.tagName || ''),
                    attributes: attrs,
                    type: typeof el.type === 'string' ? el.type : null,
                    value: typeof el.value === 'string' ? el.value : null,
                    checked: typeof el.checked === 'boolean' ? el.checked : null
                };
                if (want.innerText) d.innerText = typeof el.innerText === 'string' ? el.innerText : null;
                if (want.innerHTML) d.innerHTML = typeof el.innerHTML === 'string' ? el.innerHTML : null;
                out.push(d);
            }
            return out;
        },
        // [tag, needles, maxLength] -> [{index, innerHTML, href}]: the elements of that tag
        // ("*" = all, in document order) whose inner HTML is shorter than maxLength characters
        // and contains at least one of the needles (exact case). index is the position among
        // the elements of the tag, href a link's address (null for other elements).
        elementsByHtml: function (doc, a) {
            var list = doc.getElementsByTagName(needText(a[0], 'tag'));
            var needles = a[1];
            if (!isArray(needles)) fail('bad needles');
            for (var n = 0; n < needles.length; n++) needText(needles[n], 'needle');
            var limit = needIndex(a[2], 'length');
            var out = [];
            for (var i = 0; i < list.length; i++) {
                var html = null;
                try { html = list[i].innerHTML; } catch (e) { html = null; }
                if (typeof html !== 'string' || html.length >= limit) continue;
                for (var k = 0; k < needles.length; k++) {
                    if (html.indexOf(needles[k]) >= 0) {
                        var href = list[i].href;
                        out.push({ index: i, innerHTML: html, href: typeof href === 'string' ? href : null });
                        break;
                    }
                }
            }
            return out;
        },
        // [locator, disabled] -> the state read back: the element's disabled property and
        // attribute; a link (or any element the browser does not disable) is kept from
        // activation while it carries the mark
        disableElement: function (doc, a) { return markDisabled(doc, element(doc, a[0]), !!a[1]); },
        // [tag, disabled] -> the number of elements of that tag marked
        disableElements: function (doc, a) {
            var list = doc.getElementsByTagName(needText(a[0], 'tag'));
            for (var i = 0; i < list.length; i++) markDisabled(doc, list[i], !!a[1]);
            return list.length;
        },
        frameCount: function (doc) { return doc.defaultView ? doc.defaultView.frames.length : 0; },
        // [] -> [{address, sameOrigin}] of the document's frames, in order. The page's script
        // reaches only frames of its own origin; the address of another origin's frame is read
        // from its frame element.
        frames: function (doc) {
            var w = doc.defaultView, out = [];
            if (!w) return out;
            var owners = doc.querySelectorAll('iframe, frame');
            for (var i = 0; i < w.frames.length; i++) {
                var f = w.frames[i], same = false, address = '';
                try { address = String(f.location.href); same = !!f.document; } catch (e) { same = false; }
                for (var k = 0; !same && k < owners.length; k++) {
                    if (owners[k].contentWindow === f) {
                        address = String(owners[k].src || attributeOf(owners[k], 'src') || '');
                        break;
                    }
                }
                out.push({ address: address, sameOrigin: same });
            }
            return out;
        },
        readyState: function (doc) { return String(doc.readyState); },
        title: function (doc) { return String(doc.title); },
        location: function (doc) { return String(doc.URL); },
        // [locator] -> {reachable, inView, x, y, width, height, tagName, type}: scrolls the
        // element into view and tells where a click of the user's lands on it. reachable: the
        // element shows a box of some size and is not invisible; inView: its centre then lies
        // in the top viewport and a click there hits the element itself, not something over it;
        // x, y: that centre in CSS pixels of the top viewport
        clickPoint: function (doc, a) {
            var el = element(doc, a[0]);
            var info = { reachable: false, inView: false, x: 0, y: 0, width: 0, height: 0,
                         tagName: String(el.tagName), type: typeof el.type === 'string' ? el.type : null };
            if (typeof el.scrollIntoView === 'function') el.scrollIntoView({ block: 'center', inline: 'center' });
            var r = el.getBoundingClientRect();
            var w = doc.defaultView;
            var style = w && w.getComputedStyle ? w.getComputedStyle(el) : null;
            if (!(r.width > 0 && r.height > 0) || (style && style.visibility !== 'visible')) return info;
            info.reachable = true;
            info.width = r.width;
            info.height = r.height;
            var x = r.left + r.width / 2, y = r.top + r.height / 2;
            var hit = typeof doc.elementFromPoint === 'function' ? doc.elementFromPoint(x, y) : null;
            while (w && w !== window.top) {
                var fe = w.frameElement;
                if (!fe) fail('frame of another origin');
                var fr = fe.getBoundingClientRect();
                x += fr.left + fe.clientLeft;
                y += fr.top + fe.clientTop;
                w = w.parent;
            }
            info.x = x;
            info.y = y;
            info.inView = !!hit && (hit === el || el.contains(hit)) &&
                x >= 0 && y >= 0 && x < window.innerWidth && y < window.innerHeight;
            return info;
        },
        // [locator] -> the full path of the file last chosen for a file field, while the field
        // still holds it; otherwise the field's own value ("C:\fakepath\name" or "")
        chosenFile: function (doc, a) {
            var el = element(doc, a[0]);
            if (el.type !== 'file') fail('not a file field');
            return heldFile(el) || String(el.value);
        },
        // [] -> the full path of the file that the focused file field (the one whose chooser is
        // open) holds, when it was chosen through the program; "" otherwise
        focusedFieldFile: function () {
            var el = deepActiveElement();
            return el && el.type === 'file' ? heldFile(el) : '';
        },
        // [path, locator?] -> true when the file field (the one the locator finds, else the
        // focused element, whose chooser was answered) took note of the full path
        rememberChosenFile: function (doc, a) {
            var path = needText(a[0], 'path');
            var el = a[1] === undefined || a[1] === null ? deepActiveElement() : element(doc, a[1]);
            if (!el || el.type !== 'file') return false;
            Object.defineProperty(el, CHOSEN_PATH, { value: path, configurable: true, writable: true, enumerable: false });
            return true;
        }
    };

    // ---- fill steps ------------------------------------------------------------------
    // The fill command writes one script row with as few calls as the row's order of
    // statements allows. batch and firstOf run several of the functions above in one call;
    // every statement in them is still its own attempt, exactly as if called one by one.
    // The other three are the writes of radio groups, check boxes and options that the
    // functions above cannot express.

    function messageOf(e) {
        try { return e instanceof Failure ? e.message : String((e && e.message) || e); } catch (x) { return 'error'; }
    }

    function runStep(doc, step) {
        if (!isArray(step) || typeof step[0] !== 'string' || !hasOwn.call(ops, step[0]) ||
            step[0] === 'batch' || step[0] === 'firstOf' || step[0] === 'rows' || step[0] === 'readBack')
            fail('bad step');
        var v = ops[step[0]](doc, isArray(step[1]) ? step[1] : []);
        return v === undefined ? null : v;
    }

    // One step as its own attempt: {ok, value} or {ok: false, value: null, error}; later where
    // the step answers later.
    function attempt(doc, step) {
        try {
            var v = runStep(doc, step);
            if (!(v instanceof Later)) return { ok: true, value: v };
            return v.then(function (x) { return { ok: true, value: x === undefined ? null : x }; },
                          function (e) { return { ok: false, value: null, error: messageOf(e) }; });
        } catch (e) {
            return { ok: false, value: null, error: messageOf(e) };
        }
    }

    // `f` of the answer, at once, or once it has come.
    function whenAnswered(answer, f) { return answer instanceof Later ? answer.then(f) : f(answer); }

    // body(from), body(from + 1), ... while it answers true (at once, or later), then done();
    // later where a body answered later.
    function eachStep(from, body, done) {
        for (var i = from; ; i++) {
            var go = body(i);
            if (go instanceof Later) return go.then(function (g) { return g ? eachStep(i + 1, body, done) : done(); });
            if (!go) return done();
        }
    }

    // [[[name, args], ...]] -> [{ok, value, error}, ...]: every step runs, in order.
    ops.batch = function (doc, a) {
        if (!isArray(a[0])) fail('bad steps');
        var out = [];
        return eachStep(0, function (i) {
            if (i >= a[0].length) return false;
            return whenAnswered(attempt(doc, a[0][i]), function (answer) { out.push(answer); return true; });
        }, function () { return out; });
    };

    // [[[name, args], ...]] -> {index, value} of the first step that succeeds; the steps
    // after it do not run. Fails when every step fails.
    ops.firstOf = function (doc, a) {
        if (!isArray(a[0])) fail('bad steps');
        var last = 'no step', first = null;
        return eachStep(0, function (i) {
            if (i >= a[0].length) return false;
            return whenAnswered(attempt(doc, a[0][i]), function (answer) {
                if (answer.ok) first = { index: i, value: answer.value };
                else last = answer.error;
                return !answer.ok;
            });
        }, function () {
            if (!first) fail(last);
            return first;
        });
    };

    // [[row, ...]] -> [[answer, ...], ...]: script rows written in one call, in order. A row is
    // {steps: [[name, args], ...], fallBacks: bool, required: bool}: with fallBacks its steps
    // run until one succeeds (as firstOf), otherwise every step runs (as batch), each its own
    // attempt; the row's answer lists the answers {ok, value, error} of the steps that ran. A
    // row places its value when it has no steps, or when its deciding step (with fallBacks the
    // one that succeeded, otherwise the first) succeeded without answering -1 (no member or
    // option has the value). A required row that places nothing is the last to run.
    ops.rows = function (doc, a) {
        var rows = a[0], r;
        if (!isArray(rows)) fail('bad rows');
        for (r = 0; r < rows.length; r++) {
            if (!rows[r] || typeof rows[r] !== 'object' || !isArray(rows[r].steps)) fail('bad row');
        }
        var out = [];
        return eachStep(0, function (r) {
            if (r >= rows.length) return false;
            var row = rows[r], answers = [], deciding = null;
            return eachStep(0, function (i) {
                if (i >= row.steps.length) return false;
                return whenAnswered(attempt(doc, row.steps[i]), function (answer) {
                    answers.push(answer);
                    if (row.fallBacks ? answer.ok : i === 0) deciding = answer;
                    return !(row.fallBacks && answer.ok);
                });
            }, function () {
                out.push(answers);
                var placed = row.steps.length === 0 || (deciding !== null && deciding.ok && deciding.value !== -1);
                return !(row.required === true && !placed);
            });
        }, function () { return out; });
    };

    // [locator, n, checked] -> the state read back: member n of the elements the locator
    // finds, where a single element is a group of one
    ops.setMemberChecked = function (doc, a) {
        var list = groupMembers(doc, a[0]), n = needIndex(a[1], 'member');
        if (n >= list.length) fail('no member ' + n);
        return checkAsUser(list[n], a[2]);
    };

    // [[locator, ...], text] -> the value read back after `text` was written into the first
    // of the elements that takes a value; that element then gets its earlier value back, so
    // the page is left as it was. Fails when no element takes the write.
    ops.probeValue = function (doc, a) {
        if (!isArray(a[0])) fail('bad locators');
        var text = needText(a[1], 'text'), el = null;
        for (var i = 0; i < a[0].length && !el; i++) {
            try {
                var candidate = element(doc, a[0][i]);
                if ('value' in candidate) el = candidate;
            } catch (e) { el = null; }
        }
        if (!el) fail('no element');
        var before = el.value;
        el.value = text;
        var readBack = primitive(el.value);
        el.value = before;
        return readBack;
    };

    // [locator, k] -> true: option k of the select becomes selected
    ops.setOptionSelected = function (doc, a) {
        var o = optionsOf(element(doc, a[0])), k = needIndex(a[1], 'option');
        if (k >= o.length) fail('no option ' + k);
        o[k].selected = true;
        return true;
    };

    // [locator, value, rule] -> the index of the member ticked, -1 when none. The members are
    // the elements the locator finds (a single element is a group of one). Rules:
    //   "match"         the first member whose value equals `value`, else the first whose
    //                   label shows `value` as its text (blanks around it aside)
    //   "matchOrFirst"  the same, else member 0
    //   "femaleYes"     only member 0 is examined: it is ticked when its value is no number,
    //                   or is 0 while `value` is "女", or is 1 while `value` is "是"; otherwise
    //                   member 1 is ticked
    // The member a radio step ticks: its index, -1 when none has the value.
    function radioChoice(list, value, rule) {
        if (rule === 'femaleYes') {
            var v = String(list[0].value).trim(), n = Number(v);
            if (v === '' || !isFinite(n)) return 0;
            return (value === '女' && n === 0) || (value === '是' && n === 1) ? 0 : 1;
        }
        if (rule !== 'match' && rule !== 'matchOrFirst') fail('bad rule');
        var i;
        for (i = 0; i < list.length; i++) {
            if (String(list[i].value) === value) return i;
        }
        for (i = 0; i < list.length; i++) {
            if (value !== '' && labelText(list[i]) === value.trim()) return i;
        }
        return rule === 'matchOrFirst' ? 0 : -1;
    }

    // The text of the element's first label, its blanks made single and trimmed.
    function labelText(el) {
        var label = el.labels && el.labels.length ? el.labels[0] : null;
        return label ? String(label.textContent || '').replace(/\s+/g, ' ').trim() : '';
    }

    ops.tickRadio = function (doc, a) {
        var list = groupMembers(doc, a[0]), n = radioChoice(list, needText(a[1], 'value'), a[2]);
        if (n < 0) return -1;
        if (n >= list.length) fail('no member ' + n);
        checkAsUser(list[n], true);
        return n;
    };

    // ---- keys the page draws anew ------------------------------------------------------
    // Some pages give their fields ids (or radio groups names) with a part drawn at random at
    // every load ("el-id-2201-14"), and survey pages also give their questions another order at
    // every load. The scan notes for each field of an id or name the question it answers (its
    // label, aria-label, placeholder, or the heading of its question), its form, its position
    // among the form's controls of its kind, the attribute that holds the key, and the form's
    // shape (the tag and type of every control in it). At a later load a key that no control of
    // its kind has any more stands for the key of the control of its kind, in its form, whose
    // question reads the same; the place alone decides only where neither the noted field nor
    // the control at its place has a question, in a form of the same shape. Never a control of
    // another kind, form or question.

    var CONTROLS = { INPUT: 1, SELECT: 1, TEXTAREA: 1, BUTTON: 1 };

    // The form controls of `form` (null: those in no form), in document order.
    function controlsOf(doc, form) {
        var all = doc.getElementsByTagName('*'), out = [];
        for (var i = 0; i < all.length; i++) {
            if (hasOwn.call(CONTROLS, tagOf(all[i])) && formOf(all[i]) === form) out.push(all[i]);
        }
        return out;
    }

    function shapeOf(controls) {
        var out = [];
        for (var i = 0; i < controls.length; i++) out.push(tagOf(controls[i]) + ':' + typeOf(controls[i]));
        return out.join(',');
    }

    function ofKindIn(controls, kind) {
        var out = [];
        for (var i = 0; i < controls.length; i++) {
            if (ofKind(controls[i], kind)) out.push(controls[i]);
        }
        return out;
    }

    // The first control of `kind` whose id or name is `key`; null when none is.
    function keyedControl(doc, key, kind) {
        var all = doc.getElementsByTagName('*');
        for (var i = 0; i < all.length; i++) {
            if (hasOwn.call(CONTROLS, tagOf(all[i])) && ofKind(all[i], kind) &&
                (attributeOf(all[i], 'id') === key || attributeOf(all[i], 'name') === key))
                return all[i];
        }
        return null;
    }

    // Elements whose text is no part of a question: the controls' own texts and options.
    var NOT_QUESTION = { SELECT: 1, TEXTAREA: 1, BUTTON: 1, OPTION: 1, SCRIPT: 1, STYLE: 1, TEMPLATE: 1 };

    function shownText(node) {
        if (node.nodeType === 3) return String(node.nodeValue || '');
        if (node.nodeType !== 1 || hasOwn.call(NOT_QUESTION, tagOf(node))) return '';
        var out = '';
        for (var c = node.firstChild; c; c = c.nextSibling) out += shownText(c) + ' ';
        return out;
    }

    // A question's text as it reads: blanks made single, without a required mark or the
    // number a survey gives its questions by their order on the page ("3.", "Q3:", "（3）").
    function questionText(text) {
        var t = String(text || '').replace(/\s+/g, ' ').trim();
        t = t.replace(/^[*＊\s]+/, '');
        t = t.replace(/^(?:[(（]\s*(?:Q|第)?\d+\s*题?\s*[)）]|(?:Q|第)?\d+\s*题?\s*[.．、:：)）])\s*/i, '');
        return t.replace(/[*＊:：\s]+$/, '').replace(/^[*＊\s]+/, '');
    }

    function holdsControl(el) {
        if (el.nodeType !== 1) return false;
        var tag = tagOf(el);
        if ((tag === 'INPUT' && typeOf(el) !== 'hidden') || tag === 'SELECT' || tag === 'TEXTAREA') return true;
        return !!el.querySelector && !!el.querySelector('input:not([type="hidden"]), select, textarea');
    }

    // The text of the elements an aria-labelledby attribute names.
    function labelledBy(el) {
        var ids = String(attributeOf(el, 'aria-labelledby') || '').split(/\s+/), out = '';
        for (var i = 0; i < ids.length; i++) {
            var by = ids[i] && el.ownerDocument.getElementById(ids[i]);
            if (by) out += ' ' + shownText(by);
        }
        return questionText(out);
    }

    // The heading of the question that `root` answers: the nearest text before it, within the
    // form, that belongs to no other control (a form item's label, a survey question's title,
    // a legend, "姓名：" written before the field); "" where another control comes first.
    function headingOf(root, stop) {
        for (var cur = root; cur && cur !== stop && cur.parentNode && tagOf(cur) !== 'BODY'; cur = cur.parentNode) {
            for (var sib = cur.previousSibling; sib; sib = sib.previousSibling) {
                if (sib.nodeType === 1 && holdsControl(sib)) return '';
                var t = sib.nodeType === 1 || sib.nodeType === 3 ? questionText(shownText(sib)) : '';
                if (t) return t;
            }
            if (cur.parentNode === stop) break;
        }
        return '';
    }

    // The element that holds a radio group (or the boxes of one name) whole: the nearest one
    // around `el` that holds every button of its name in its form, else its group mark.
    function groupRoot(el) {
        var name = attributeOf(el, 'name');
        if (!name) return groupMarkOf(el) || el;
        var same = el.ownerDocument.getElementsByName(name), mates = [];
        for (var i = 0; i < same.length; i++) {
            if (same[i] !== el && typeOf(same[i]) === typeOf(el) && formOf(same[i]) === formOf(el)) mates.push(same[i]);
        }
        var root = el;
        for (var k = 0; k < mates.length; k++) {
            while (root.parentNode && !root.contains(mates[k])) root = root.parentNode;
        }
        return root;
    }

    // The question a control answers, "" when the page gives it none.
    function questionOf(el) {
        var kind = typeOf(el), stop = formOf(el), t;
        var choice = tagOf(el) === 'INPUT' && (kind === 'radio' || kind === 'checkbox');
        var root = choice ? groupRoot(el) : el;
        if (root !== el && stop && (root === stop || root.contains(stop))) root = el;
        if (!(tagOf(el) === 'INPUT' && kind === 'radio') && el.labels && el.labels.length) {
            t = questionText(shownText(el.labels[0]));
            if (t) return t;
        }
        if (root !== el && tagOf(root) === 'FIELDSET') {
            var legend = root.querySelector('legend');
            t = legend ? questionText(shownText(legend)) : '';
            if (t) return t;
        }
        var named = [root, el];
        for (var i = 0; i < named.length; i++) {
            t = questionText(attributeOf(named[i], 'aria-label')) || labelledBy(named[i]);
            if (t) return t;
        }
        t = questionText(attributeOf(el, 'placeholder'));
        return t || headingOf(root, stop);
    }

    // The keys (in `attribute`) of the controls among `list` that answer `question`, in order,
    // each once.
    function keysOfQuestion(list, attribute, question) {
        var out = [];
        for (var i = 0; i < list.length; i++) {
            var key = attributeOf(list[i], attribute);
            if (key && out.indexOf(key) < 0 && questionOf(list[i]) === question) out.push(key);
        }
        return out;
    }

    // [[[key, kind], ...]] -> [{key, kind, attribute, form, position, shape, question, questionAt}
    // or null, ...]: where the control of each key lies (null: no control of that kind has the
    // key) and the question it answers (questionAt: which of the keys of its form that answer
    // that question it is)
    ops.placesOf = function (doc, a) {
        if (!isArray(a[0])) fail('bad keys');
        var out = [];
        for (var i = 0; i < a[0].length; i++) {
            var key = needText(a[0][i][0], 'key'), kind = needText(a[0][i][1], 'kind');
            var el = key === '' ? null : keyedControl(doc, key, kind);
            if (!el) { out.push(null); continue; }
            var form = formOf(el), controls = controlsOf(doc, form);
            var attribute = attributeOf(el, 'id') === key ? 'id' : 'name', question = questionOf(el);
            out.push({ key: key, kind: kind, attribute: attribute,
                       form: form ? Array.prototype.indexOf.call(doc.forms, form) : -1,
                       position: ofKindIn(controls, kind).indexOf(el), shape: shapeOf(controls),
                       question: question,
                       questionAt: question ? keysOfQuestion(ofKindIn(controls, kind), attribute, question).indexOf(key) : -1 });
        }
        return out;
    };

    // [[place, ...]] -> [{key, now, question, gone}, ...]: the keys of those places (as placesOf
    // gave them) that no control of their kind has at this load, each with the key of the
    // control that now answers its question ("" when none does), or with no question noted the
    // key of the control now at its place where that has no question either, in a form of the
    // same shape. gone: no control answers its question while its form is in this document
    // (holding the same controls as noted, or a control that answers another noted question);
    // another document, such as the top one of a framed form, says nothing. Look-ups of this
    // document take the key drawn now for the key noted.
    ops.drawnKeys = function (doc, a) {
        if (!isArray(a[0])) fail('bad places');
        var drawn = Object.create(null), out = [], here = Object.create(null);
        for (var i = 0; i < a[0].length; i++) {
            var p = a[0][i];
            if (!p || typeof p !== 'object') continue;
            var key = needText(p.key, 'key'), kind = needText(p.kind, 'kind');
            if (keyedControl(doc, key, kind)) continue;
            var question = typeof p.question === 'string' ? p.question : '';
            var attribute = p.attribute === 'id' ? 'id' : 'name';
            var form = p.form === -1 ? null : doc.forms[needIndex(p.form, 'form')] || null, now = '', same = false;
            if (form || p.form === -1) {
                var controls = controlsOf(doc, form), list = ofKindIn(controls, kind);
                same = shapeOf(controls) === p.shape;
                if (question !== '') {
                    now = keysOfQuestion(list, attribute, question)[isIndex(p.questionAt) ? p.questionAt : 0] || '';
                    if (now !== '') here[p.form] = true;
                } else {
                    var el = list[p.position];
                    if (el && same && questionOf(el) === '') now = attributeOf(el, attribute) || '';
                }
            }
            if (now !== '') drawn[key] = now;
            out.push({ key: key, now: now, question: question, form: p.form, same: same });
        }
        // A question is gone where its form is here: the same controls, or another noted
        // question answered in it.
        for (var k = 0; k < out.length; k++) {
            var o = out[k];
            o.gone = o.now === '' && o.question !== '' && (o.same || here[o.form] === true);
            delete o.form;
            delete o.same;
        }
        Object.defineProperty(doc, DRAWN, { value: drawn, configurable: true, writable: true });
        return out;
    };

    // ---- read-back -------------------------------------------------------------------
    // Before the submit click, each field the fill wrote is read back against the step that
    // wrote it, as the form's post would carry it. Whether a text a page's formatting rewrote
    // still holds its value is the program's judgement (one table of rules for the read-back
    // and for what the page sent), so a text's answer leaves `held` open.

    function checkedHeld(el, on) {
        if (typeof el.checked !== 'boolean') fail('no checked state');
        return { held: el.checked === !!on, shown: el.checked ? '是' : '否' };
    }

    // The name a post gives the element's value: its name, else its id.
    function postedName(el) { return attributeOf(el, 'name') || attributeOf(el, 'id') || ''; }

    // What the element of a write step holds against what the step wrote: {held, shown}, with
    // the field's posted name and what a post of it may carry (`postable`) where the program
    // checks the record's request against it. A password is not checked there: pages post it
    // hashed, and no box is to show it.
    var HOLDS = {
        setValue: function (doc, a) {
            var el = element(doc, a[0]);
            if (!('value' in el)) fail('no value');
            return { held: null, shown: String(el.value), field: typeOf(el) === 'password' ? '' : postedName(el) };
        },
        setChecked: function (doc, a) { return checkedHeld(element(doc, a[0]), a[1]); },
        setMemberChecked: function (doc, a) {
            var list = groupMembers(doc, a[0]), n = needIndex(a[1], 'member');
            if (n >= list.length) fail('no member ' + n);
            return checkedHeld(list[n], a[2]);
        },
        tickRadio: function (doc, a) {
            var list = groupMembers(doc, a[0]), n = radioChoice(list, needText(a[1], 'value'), a[2]), shown = '';
            for (var i = 0; i < list.length; i++) {
                if (list[i].checked) { shown = String(list[i].value); break; }
            }
            var held = n >= 0 && n < list.length && list[n].checked === true;
            return { held: held, shown: shown, field: held ? postedName(list[n]) : '', postable: [shown] };
        },
        chooseOption: function (doc, a) {
            var el = element(doc, a[0]), text = needText(a[1], 'text'), o = optionsOf(el);
            var i = el.selectedIndex, t = i >= 0 && i < o.length ? String(o[i].text) : '';
            return { held: t === text || (a[2] === true && withoutBlanks(t) === withoutBlanks(text)), shown: t,
                     field: postedName(el), postable: i >= 0 && i < o.length ? [String(o[i].value), t] : [] };
        }
    };

    // [[row, ...]] -> [{found, held, shown, step, field, postable}, ...]: each row of `rows` (as
    // ops.rows takes them) read back without writing; the step that decides the row's place
    // (with fallBacks the first whose element is there, otherwise the first) is the one read.
    // found: its element is there; held: it holds what the step wrote (null for a text, which
    // the program judges); shown: what it holds; step: the index of the step read; field and
    // postable: see HOLDS.
    ops.readBack = function (doc, a) {
        var rows = a[0], out = [];
        if (!isArray(rows)) fail('bad rows');
        for (var r = 0; r < rows.length; r++) {
            var steps = rows[r] && isArray(rows[r].steps) ? rows[r].steps : [], answer = { found: false, held: false, shown: '' };
            for (var i = 0; i < steps.length; i++) {
                var step = steps[i];
                try {
                    if (!isArray(step) || !hasOwn.call(HOLDS, step[0])) fail('no read-back');
                    var h = HOLDS[step[0]](doc, isArray(step[1]) ? step[1] : []);
                    answer = { found: true, held: h.held, shown: h.shown, step: i, field: h.field || '', postable: h.postable || null };
                    break;
                } catch (e) {
                    if (!rows[r].fallBacks) break;
                }
            }
            out.push(answer);
        }
        return out;
    };

    // The answers of calls that answer later, by their number: null until the answer has come.
    var laterAnswers = {}, lastLater = 0;

    // A call whose answer comes later: {ok: true, value: null, later: n} now, the answer by
    // settle(n) once it has come.
    function answerLater(value) {
        var n = ++lastLater;
        laterAnswers[n] = null;
        value.then(function (v) { laterAnswers[n] = { ok: true, value: v === undefined ? null : v }; },
                   function (e) { laterAnswers[n] = { ok: false, value: null, error: messageOf(e) }; });
        return { ok: true, value: null, later: n };
    }

    // The answer of call n that answered later, once it has come (the call's own answer); until
    // then {ok: true, value: null, later: n} again.
    function settle(n) {
        if (!hasOwn.call(laterAnswers, n)) return { ok: false, value: null, error: 'no call ' + n };
        var answer = laterAnswers[n];
        if (answer === null) return { ok: true, value: null, later: n };
        delete laterAnswers[n];
        return answer;
    }

    function invoke(path, name, args) {
        try {
            if (typeof name !== 'string' || !hasOwn.call(ops, name)) fail('unknown function');
            var doc = documentAt(path);
            var value = ops[name](doc, isArray(args) ? args : []);
            if (value instanceof Later) return answerLater(value);
            return { ok: true, value: value === undefined ? null : value };
        } catch (e) {
            var message;
            try { message = e instanceof Failure ? e.message : String((e && e.message) || e); } catch (x) { message = 'error'; }
            return { ok: false, value: null, error: message };
        }
    }

    // The field that keeps a form from being sent: the first that fails the browser's own
    // validation, with the browser's message and the text of its label.
    function refusedField(form) {
        if (!form || !form.elements || form.noValidate) return null;
        for (var i = 0; i < form.elements.length; i++) {
            var el = form.elements[i];
            if (el.willValidate && el.validity && !el.validity.valid) {
                var label = '';
                if (el.labels && el.labels.length) label = String(el.labels[0].textContent || '').replace(/\s+/g, ' ').trim();
                return { id: attributeOf(el, 'id') || '', name: attributeOf(el, 'name') || '', label: label,
                         message: String(el.validationMessage || '') };
            }
        }
        return null;
    }

    // [locator] -> {id, name, label, message} of the field whose browser validation keeps the
    // element's form (or, for an element outside a form, the document's first form that
    // refuses) from being sent; null when every form would be sent
    ops.validationRefusal = function (doc, a) {
        var el = null;
        try { el = element(doc, a[0]); } catch (e) { el = null; }
        if (el && el.formNoValidate) return null;
        var form = el ? (String(el.tagName).toUpperCase() === 'FORM' ? el : el.form) : null;
        if (form) return refusedField(form);
        for (var i = 0; i < doc.forms.length; i++) {
            var refused = refusedField(doc.forms[i]);
            if (refused) return refused;
        }
        return null;
    };

    var library = { version: VERSION, invoke: invoke, settle: settle, requestLog: requestLog };
    try {
        Object.defineProperty(window, '__ffill', { value: library, configurable: true, enumerable: false, writable: false });
    } catch (e) {
        window.__ffill = library;
    }
