// Reading fields by the model's integer rule, the messages of those that cannot be
// used, and the integer spin fields.
import { INPUT_FIELDS, render, say, settingControls, state } from "./view.js";

const [INT32_MIN, INT32_MAX] = [-2147483648, 2147483647];

// Blanks around the digits, as spreadsheets copy a cell ("20 ", "\t20", no-break
// spaces), are no part of the number, nor of the text a message quotes.
const AROUND = /^[ \t\u00a0\u202f]+|[ \t\u00a0\u202f]+$/g;

export function readField(text, min = INT32_MIN, max = INT32_MAX) {
  return state.model.readInteger(String(text).replace(AROUND, ""), min, max);
}

export function checkInput() {
  const errors = {};
  for (const name of Object.keys(INPUT_FIELDS)) {
    const read = readField(state.input[name]);
    if (read.message !== undefined) errors[name] = read.message;
  }
  return errors;
}

export function checkDraft(draft) {
  const errors = {};
  for (const { key, element, choices } of settingControls) {
    if (choices) {
      if (!(draft[key] >= 0 && draft[key] < choices.length)) {
        errors[key] = say("zvolte", { choices: state.model.choicesText(key, false) });
      }
    } else {
      const message = rangeMessage(draft[key], ...settingRange({ element, choices }));
      if (message) errors[key] = message;
    }
  }
  return errors;
}

// The integers a setting takes, [min, max]: its choices' indexes, or the table's range
// (data-min, data-max).
export function settingRange({ element, choices }) {
  return choices ? [0, choices.length - 1]
    : [Number(element.dataset.min ?? INT32_MIN), Number(element.dataset.max ?? INT32_MAX)];
}

// Why text is no integer from min to max, in talvoran-calc's words; "" when it is one.
// A settings field's range is the table's (data-min, data-max).
export function rangeMessage(text, min, max) {
  return readField(text, min, max).message ?? "";
}

// Settings from texts by key ({ spo1: "14" }) over base: a text the settings view would
// refuse (no integer, out of its range, a choice it cannot show) is named in errors, in
// the view's words ("vel1: „7“ je mimo rozsah 0 až 2"), and leaves base's value.
export function settingsOfTexts(texts, base) {
  const settings = { ...base };
  const errors = [];
  for (const control of settingControls) {
    const { key } = control;
    if (!(key in texts)) continue;
    const message = rangeMessage(texts[key], ...settingRange(control));
    if (message) errors.push(`${key}: ${message}`);
    else settings[key] = readField(texts[key]).value;
  }
  return { settings, errors };
}

// errors[key] becomes message, or goes when message is empty or undefined.
export function noteMessage(errors, key, message) {
  if (message) errors[key] = message;
  else delete errors[key];
}

// Integer spin fields: what may be typed and stepping by one.

function step(field, by, setText) {
  if (!state.model) return;
  // 32-bit wrap-around, as the desktop field steps past its limits; text that is no
  // integer steps from 0.
  setText(String(((readField(field.value).value ?? 0) + by) | 0));
  render();
}

// setText(text) puts the field's text in the state, and its message when it has one;
// the field keeps every character typed, pasted or dropped into it, and says at once
// when its text is no integer.
export function makeSpin(field, setText) {
  field.addEventListener("input", () => {
    setText(field.value);
    render();
  });
  field.addEventListener("keydown", (event) => {
    if (event.key === "ArrowUp" || event.key === "ArrowDown") {
      event.preventDefault();
      step(field, event.key === "ArrowUp" ? 1 : -1, setText);
    }
  });
  for (const button of field.parentElement.querySelectorAll(".krok")) {
    button.addEventListener("click", () => step(field, Number(button.dataset.krok), setText));
  }
}
