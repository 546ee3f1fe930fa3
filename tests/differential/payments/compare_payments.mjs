// Boletos, Pix keys and Pix codes: the library (through payments_probe)
// against the npm packages @brazilian-utils/brazilian-utils, pix-utils and
// validation-br, over cases generated here from the published layouts:
//
// - bank and collection boletos, valid (amounts and factors at their
//   limits, read on both sides of the factor's rollover), and with every
//   check digit corrupted, in each form a peer takes (line, grouped line,
//   barcode); their verdicts, amounts, banks and due dates;
// - Pix keys of every kind, typed in their usual forms and in forms the
//   Pix rules refuse; their kinds and stored forms;
// - static Pix codes written by the library and by the peers from the same
//   request (byte for byte), each read by every reader, and payloads with
//   each fault the rules name.
//
// A difference from a peer must be one of the known differences below,
// and each known difference must occur; anything else fails.
//
// usage: node compare_payments.mjs PROBE NODE_MODULES [SEED]
import { execFileSync } from "child_process";
import { createRequire } from "module";
import path from "path";

process.env.TZ = "UTC";
const [probe, modules, seedText] = process.argv.slice(2);
const require = createRequire(path.join(path.resolve(modules), "peers.cjs"));
const bu = require("@brazilian-utils/brazilian-utils");
const vb = require("validation-br");
const { Boleto: VbBoleto } = require("validation-br/boleto");
const { PixKey: VbPixKey } = require("validation-br/pix-key");
const pu = require("pix-utils");

// ---- Where the peers differ from the rules ------------------------------------

// Each case carries tags saying how it was made; a difference is known when
// a row names its peer, what differs and one of the case's tags.
const KNOWN_DIFFERENCES = [
    // Boletos.
    { peer: "brazilian-utils", what: "verdict", tag: "bank-barcode",
      reason: "reads only the 47-digit bank line, not the 44-digit bank barcode" },
    { peer: "brazilian-utils", what: "verdict", tag: "currency",
      reason: "does not check the currency code, which must be 9 (real)" },
    { peer: "validation-br", what: "verdict", tag: "currency",
      reason: "does not check the currency code, which must be 9 (real)" },
    { peer: "validation-br", what: "verdict", tag: "collection",
      reason: "has no collection-by-agreement (arrecadação) layout" },
    { peer: "validation-br", what: "verdict", tag: "bank-8xx",
      reason: "reads a 44-digit barcode starting with 8 as a bank's; 8 marks the collection layout" },
    { peer: "validation-br", what: "due", tag: "factor-6000",
      reason: "reads factors below 6000 in the second cycle and the rest in the first, whatever today's date" },
    { peer: "brazilian-utils", what: "due", tag: "factor-outside",
      reason: "gives a date to factors outside FEBRABAN's window, 3000 days before today to 5500 after" },
    // Pix keys.
    { peer: "brazilian-utils", what: "key", tag: "phone-without-55",
      reason: "takes a phone number without +55 (eleven digits among them) for a phone key; a phone key always carries +55" },
    { peer: "validation-br", what: "key", tag: "phone-without-55",
      reason: "takes a phone number without +55 for a phone key; a phone key always carries +55" },
    { peer: "brazilian-utils", what: "key", tag: "landline",
      reason: "takes a number not of nine digits starting with 9 for a mobile phone" },
    { peer: "validation-br", what: "key", tag: "landline",
      reason: "takes a number not of nine digits starting with 9 for a mobile phone" },
    { peer: "brazilian-utils", what: "key", tag: "email-dict-only",
      reason: "refuses e-mail keys the DICT pattern allows (two dots in a row, a domain without a dot)" },
    { peer: "validation-br", what: "key", tag: "email-dict-only",
      reason: "refuses e-mail keys the DICT pattern allows (two dots in a row, a domain without a dot)" },
    { peer: "validation-br", what: "key", tag: "email-domain",
      reason: "takes a domain label that starts with a hyphen, or a domain ending in a dot" },
    { peer: "validation-br", what: "key", tag: "uuid-without-hyphens",
      reason: "takes a random key written without its hyphens, and keeps it so" },
    { peer: "validation-br", what: "key", tag: "email-length",
      reason: "takes e-mail keys longer than the DICT's 77 characters" },
    { peer: "validation-br", what: "key", tag: "uuid-version",
      reason: "takes only version-4 UUIDs as random keys; the DICT pattern takes any" },
    // Pix codes written.
    { peer: "brazilian-utils", what: "write", tag: "phone-without-55",
      reason: "writes a phone key typed without +55 (see the keys)" },
    { peer: "brazilian-utils", what: "write", tag: "unfolded-name",
      reason: "folds letters the library's fold table keeps (ñ), which a payload may not hold" },
    // Pix codes read.
    { peer: "brazilian-utils", what: "read", tag: "key-not-stored",
      reason: "does not check the key of a payload; the payer's bank looks it up as it stands" },
    { peer: "pix-utils", what: "read", tag: "key-not-stored",
      reason: "does not check the key of a payload; the payer's bank looks it up as it stands" },
    { peer: "brazilian-utils", what: "read", tag: "no-62",
      reason: "takes a payload without field 62 (txid), which the BR Code marks mandatory" },
    { peer: "pix-utils", what: "read", tag: "no-62",
      reason: "takes a payload without field 62 (txid), which the BR Code marks mandatory" },
    { peer: "pix-utils", what: "read", tag: "no-00",
      reason: "takes a payload that does not start with field 00" },
    { peer: "brazilian-utils", what: "read", tag: "long-name",
      reason: "takes names over 25 and cities over 15 characters" },
    { peer: "pix-utils", what: "read", tag: "long-name",
      reason: "takes names over 25 and cities over 15 characters" },
    { peer: "brazilian-utils", what: "read", tag: "category",
      reason: "takes a merchant category code that is not four digits" },
    { peer: "brazilian-utils", what: "read", tag: "two-templates",
      reason: "takes a payload with two Pix account templates, reading the first" },
    { peer: "brazilian-utils", what: "read", tag: "txid-rule",
      reason: "takes a txid with characters other than A-Z, a-z and 0-9, longer than 25, or none in field 62" },
    { peer: "brazilian-utils", what: "read", tag: "amount-zero",
      reason: "refuses an amount of 0 outside a Pix Saque code; the BR Code allows it" },
    { peer: "pix-utils", what: "fields", tag: "no-amount",
      reason: "reads a payload without an amount (no field 54) as an amount of 0" },
    { peer: "pix-utils", what: "read", tag: "field-rules",
      reason: "checks the CRC and the layout of the fields, not each field's value" },
    { peer: "validation-br", what: "read", tag: "crc-right",
      reason: "checks the CRC only, not the fields" },
];

const seen = KNOWN_DIFFERENCES.map(() => 0);
const failures = [];

function differ(peer, what, tags, detail) {
    const i = KNOWN_DIFFERENCES.findIndex((k) => k.peer === peer && k.what === what && tags.includes(k.tag));
    if (i >= 0) {
        ++seen[i];
        return;
    }
    failures.push(`${peer} ${what} [${tags.join(",")}]: ${detail}`);
}

// ---- Generated data ------------------------------------------------------------

let state = Number(seedText || 20250222) >>> 0;
function random() {  // mulberry32
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const int = (lo, hi) => lo + Math.floor(random() * (hi - lo + 1));
const digits = (n) => Array.from({ length: n }, () => String(int(0, 9))).join("");
const pick = (list) => list[int(0, list.length - 1)];
const pad = (value, n) => String(value).padStart(n, "0");

const hex = (text) => (text === "" ? "-" : Buffer.from(text, "latin1").toString("hex"));
const unhex = (h) => (h === "-" ? "" : Buffer.from(h, "hex").toString("latin1"));

function ask(questions) {
    return execFileSync(probe, { input: questions.join("\n") + "\n", encoding: "latin1",
        maxBuffer: 1 << 26 }).split("\n").filter((line) => line !== "");
}

// ---- Boletos -------------------------------------------------------------------------

function mod10(text) {
    let sum = 0;
    [...text].reverse().forEach((c, i) => {
        const p = Number(c) * (i % 2 === 0 ? 2 : 1);
        sum += Math.floor(p / 10) + (p % 10);
    });
    return (10 - (sum % 10)) % 10;
}
function mod11Rest(text) {
    let sum = 0;
    [...text].reverse().forEach((c, i) => { sum += Number(c) * (2 + (i % 8)); });
    return sum % 11;
}
const bankDv = (text) => { const d = 11 - mod11Rest(text); return d === 0 || d >= 10 ? 1 : d; };
const collectionDv = (valueId, text) => {
    if (valueId === "6" || valueId === "7") return mod10(text);
    const r = mod11Rest(text);
    return r < 2 ? 0 : 11 - r;
};

function bankBarcode(bank, currency, factor, amount, free) {
    const rest = pad(bank, 3) + currency + pad(factor, 4) + pad(amount, 10) + free;
    return rest.slice(0, 4) + bankDv(rest) + rest.slice(4);
}
function bankLine(b) {
    const f1 = b.slice(0, 4) + b.slice(19, 24), f2 = b.slice(24, 34), f3 = b.slice(34, 44);
    return f1 + mod10(f1) + f2 + mod10(f2) + f3 + mod10(f3) + b[4] + b.slice(5, 19);
}
const bankGrouped = (l) => `${l.slice(0, 5)}.${l.slice(5, 10)} ${l.slice(10, 15)}.${l.slice(15, 21)} ` +
    `${l.slice(21, 26)}.${l.slice(26, 32)} ${l[32]} ${l.slice(33)}`;
function collectionBarcode(segment, valueId, value, rest) {
    const body = "8" + segment + valueId + pad(value, 11) + rest;
    return body.slice(0, 3) + collectionDv(valueId, body) + body.slice(3);
}
function collectionLine(b) {
    let line = "";
    for (let i = 0; i < 4; ++i) {
        const block = b.slice(i * 11, i * 11 + 11);
        line += block + collectionDv(b[2], block);
    }
    return line;
}
const collectionGrouped = (l) => [0, 1, 2, 3].map((i) => `${l.slice(i * 12, i * 12 + 11)}-${l[i * 12 + 11]}`).join(" ");
const withDigit = (text, at) => text.slice(0, at) + String((Number(text[at]) + int(1, 9)) % 10) + text.slice(at + 1);

const DAY = 86400000;
const BASE = Date.UTC(1997, 9, 7);
const TODAYS = [[2026, 6, 15], [2025, 2, 21], [2025, 2, 22]];

// Where a factor read on `today` lies against FEBRABAN's window and
// validation-br's cut at 6000, for the tags of a case.
function factorTags(factor, today) {
    if (factor === 0) return [];
    const now = Math.round((Date.UTC(today[0], today[1] - 1, today[2]) - BASE) / DAY);
    const candidates = factor < 1000 ? [factor] : [factor, factor + 9000, factor + 18000];
    const tags = [];
    if (!candidates.some((d) => d >= now - 3000 && d <= now + 5500)) tags.push("factor-outside");
    const theirs = factor < 6000 ? factor + 9000 : factor;
    if (candidates.find((d) => d >= now - 3000 && d <= now + 5500) !== theirs) tags.push("factor-6000");
    return tags;
}

function boletoCases() {
    const cases = [];
    const add = (typed, tags, today = TODAYS[0]) => cases.push({ typed, tags, today });
    const factors = [0, 1000, 1001, 5999, 6000, 6978, 6979, 7477, 7478, 9998, 9999];
    const amounts = [0, 1, 9999999999];
    for (let i = 0; i < 90; ++i) {
        const factor = i < factors.length ? factors[i] : i % 5 === 0 ? 0 : int(1000, 9999);
        const amount = i < amounts.length ? amounts[i] : int(0, 999999999);
        const today = TODAYS[i % TODAYS.length];
        const b = bankBarcode(pick([int(0, 799), int(900, 999)]), "9", factor, amount, digits(25));
        const l = bankLine(b);
        const tags = ["bank", ...factorTags(factor, today)];
        add(l, tags, today);
        add(bankGrouped(l), tags, today);
        add(b, [...tags, "bank-barcode"], today);
        // Every check digit of the line, and the barcode's general digit.
        for (const at of [9, 20, 31, 32]) add(withDigit(l, at), ["bank", "corrupt"]);
        add(withDigit(b, 4), ["bank", "bank-barcode", "corrupt"]);
        if (i % 10 === 0) add(withDigit(l, int(33, 46)), ["bank", "corrupt"]);
    }
    // Bank codes do not start with 8, which marks the collection layout: a
    // 44-digit barcode starting with 8 is read as one.
    for (let i = 0; i < 3; ++i) add(bankBarcode(int(800, 899), "9", int(1000, 9999), int(0, 99999), digits(25)),
        ["bank", "bank-barcode", "bank-8xx"]);
    for (const currency of ["0", "1", "8"]) {
        const b = bankBarcode(int(0, 799), currency, int(1000, 9999), int(0, 99999), digits(25));
        add(bankLine(b), ["bank", "currency"]);
        add(b, ["bank", "bank-barcode", "currency"]);
    }
    for (let i = 0; i < 60; ++i) {
        const valueId = String(6 + (i % 4));
        const value = i < 3 ? [0, 1, 99999999999][i] : int(0, 9999999);
        const b = collectionBarcode(pick([1, 2, 3, 4, 5, 6, 7, 9]), valueId, value, digits(29));
        const l = collectionLine(b);
        add(l, ["collection"]);
        add(collectionGrouped(l), ["collection"]);
        add(b, ["collection"]);
        for (const at of [11, 23, 35, 47]) add(withDigit(l, at), ["collection", "corrupt"]);
        add(withDigit(b, 3), ["collection", "corrupt"]);
        // The general digit changed, block 1 mended: only the general check fails.
        const general = withDigit(b, 3);
        add(collectionLine(general), ["collection", "corrupt"]);
    }
    return cases;
}

const dateOf = (d) => (d ? `${d.getUTCFullYear()}-${d.getUTCMonth() + 1}-${d.getUTCDate()}` : "none");

function checkBoletos() {
    const cases = boletoCases();
    const answers = ask(cases.map((c) => `boleto ${c.today.join(" ")} ${hex(c.typed)}`));
    let valid = 0;
    cases.forEach((c, i) => {
        const [status, kind, bank, , , hasAmount, amount, due, y, m, d] = answers[i].split(" ");
        const ours = {
            valid: status === "1", bank: pad(bank, 3), amount: Number(amount),
            hasAmount: hasAmount === "1", date: due === "1" ? `${y}-${m}-${d}` : "none",
        };
        if (ours.valid) ++valid;
        const reference = new Date(Date.UTC(c.today[0], c.today[1] - 1, c.today[2]));
        const info = bu.getBoletoInfo(c.typed, { referenceDate: reference });
        const theirs = bu.isValidBoleto(c.typed);
        if (theirs !== ours.valid) differ("brazilian-utils", "verdict", c.tags, `${c.typed}: ours ${status}, theirs ${theirs}`);
        if (ours.valid && info) {
            const theirAmount = kind === "1" || info.hasEffectiveValue ? info.amount : 0;
            if (theirAmount !== (ours.hasAmount ? ours.amount : 0) || (kind === "1" && info.bankCode !== ours.bank))
                differ("brazilian-utils", "amount", c.tags, `${c.typed}: ours ${ours.bank} ${ours.amount}, theirs ${info.bankCode} ${info.amount}`);
            if (dateOf(info.expirationDate) !== ours.date)
                differ("brazilian-utils", "due", c.tags, `${c.typed} on ${c.today}: ours ${ours.date}, theirs ${dateOf(info.expirationDate)}`);
        }
        const vbValid = vb.isBoleto(c.typed);
        if (vbValid !== ours.valid) differ("validation-br", "verdict", c.tags, `${c.typed}: ours ${status}, theirs ${vbValid}`);
        if (ours.valid && vbValid) {
            const boleto = new VbBoleto(c.typed);
            if (boleto.bank !== ours.bank || Math.round(boleto.amount * 100) !== ours.amount)
                differ("validation-br", "amount", c.tags, `${c.typed}: ours ${ours.bank} ${ours.amount}, theirs ${boleto.bank} ${boleto.amount}`);
            if (dateOf(boleto.expiresAt) !== ours.date)
                differ("validation-br", "due", c.tags, `${c.typed} on ${c.today}: ours ${ours.date}, theirs ${dateOf(boleto.expiresAt)}`);
        }
    });
    console.log(`boletos: ${cases.length} cases, ${valid} valid`);
}

// ---- Pix keys --------------------------------------------------------------------------

function taxpayerDigit(chars, weights) {
    const sum = weights.reduce((s, w, i) => s + (chars.charCodeAt(i) - 48) * w, 0);
    return sum % 11 < 2 ? 0 : 11 - (sum % 11);
}
function cpf() {
    let n = digits(9);
    n += taxpayerDigit(n, [10, 9, 8, 7, 6, 5, 4, 3, 2]);
    return n + taxpayerDigit(n, [11, 10, 9, 8, 7, 6, 5, 4, 3, 2]);
}
function cnpj(alphanumeric) {
    const alphabet = alphanumeric ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" : "0123456789";
    let n = Array.from({ length: 12 }, () => alphabet[int(0, alphabet.length - 1)]).join("");
    n += taxpayerDigit(n, [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]);
    return n + taxpayerDigit(n, [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]);
}
const cpfMask = (n) => `${n.slice(0, 3)}.${n.slice(3, 6)}.${n.slice(6, 9)}-${n.slice(9)}`;
const cnpjMask = (n) => `${n.slice(0, 2)}.${n.slice(2, 5)}.${n.slice(5, 8)}/${n.slice(8, 12)}-${n.slice(12)}`;
// Anatel's area codes, two digits since 1999 (the library holds them as rows
// by state).
const AREAS = [11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 24, 27, 28, 31, 32, 33, 34, 35, 37, 38,
    41, 42, 43, 44, 45, 46, 47, 48, 49, 51, 53, 54, 55, 61, 62, 63, 64, 65, 66, 67, 68, 69, 71, 73,
    74, 75, 77, 79, 81, 82, 83, 84, 85, 86, 87, 88, 89, 91, 92, 93, 94, 95, 96, 97, 98, 99];
const area = () => String(pick(AREAS));
const noArea = () => String(pick([10, 20, 23, 25, 26, 29, 30, 36, 39, 40, 50, 52, 56, 57, 58, 59, 60, 70, 72, 76, 78, 80, 90]));
const hexDigits = (n) => Array.from({ length: n }, () => "0123456789abcdef"[int(0, 15)]).join("");
// A UUID of version 4, as the DICT issues them, or of any version.
const uuid = (v4) => `${hexDigits(8)}-${hexDigits(4)}-${v4 ? "4" + hexDigits(3) : hexDigits(4)}-` +
    `${v4 ? pick(["8", "9", "a", "b"]) + hexDigits(3) : hexDigits(4)}-${hexDigits(12)}`;
const label = (n) => Array.from({ length: n }, () => "abcdefghijklmnopqrstuvwxyz0123456789"[int(0, 35)]).join("");

function keyCases() {
    const cases = [];
    const add = (typed, tags) => cases.push({ typed, tags });
    for (let i = 0; i < 15; ++i) {
        const n = cpf();
        add(n, ["cpf"]);
        add(cpfMask(n), ["cpf"]);
        add(withDigit(n, 10), ["cpf", "corrupt", "phone-without-55"]);
        const c = cnpj(i % 2 === 1);
        add(c, ["cnpj"]);
        add(cnpjMask(c), ["cnpj"]);
        add(withDigit(c, 13), ["cnpj", "corrupt"]);
        const ddd = area(), number = "9" + digits(8);
        add(`+55${ddd}${number}`, ["phone"]);
        add(`+55 (${ddd}) ${number.slice(0, 5)}-${number.slice(5)}`, ["phone"]);
        add(`(${ddd}) ${number.slice(0, 5)}-${number.slice(5)}`, ["phone-without-55"]);
        add(`55${ddd}${number}`, ["phone-without-55"]);
        add(`+55${ddd}${pick(["2", "3", "8"])}${digits(8)}`, ["landline"]);
        add(`+55${ddd}${digits(8)}`, ["landline"]);
        add(`+55${int(1, 9)}0${number}`, ["phone", "corrupt"]);
        add(`+55${noArea()}${number}`, ["phone", "corrupt"]);
        add(`+54${ddd}${number}`, ["phone", "corrupt"]);
        const local = label(int(1, 20)) + pick(["", ".x", "+tag", "_y", "-z"]);
        const email = `${local}@${label(int(1, 10))}.${pick(["com", "com.br", "org"])}`;
        add(email, ["email"]);
        add(` ${email.toUpperCase()} `, ["email"]);
        add(`${label(int(1, 5))}..${label(3)}@${label(5)}.com`, ["email-dict-only"]);
        add(`${label(5)}@${label(6)}`, ["email-dict-only"]);
        add(`${label(5)}@-${label(4)}.com`, ["email", "corrupt", "email-domain"]);
        add(`${label(5)}@${label(4)}.com.`, ["email", "corrupt", "email-domain"]);
        const v4 = i % 2 === 0, u = uuid(v4);
        add(u, v4 ? ["random"] : ["random", "uuid-version"]);
        add(u.toUpperCase(), v4 ? ["random"] : ["random", "uuid-version"]);
        add(u.replace(/-/g, ""), ["random", "corrupt", "uuid-without-hyphens"]);
        add(u.slice(0, 35) + "g", ["random", "corrupt"]);
    }
    add(`${"a".repeat(65)}@example.com`, ["email"]);
    add(`${"a".repeat(66)}@example.com`, ["email", "corrupt", "email-length"]);
    for (const junk of ["", "   ", "abc", "123", "+", "@", "chave pix"]) add(junk, ["junk"]);
    return cases;
}

const BU_KINDS = { cpf: "1", cnpj: "2", phone: "3", email: "4", evp: "5" };

function checkKeys() {
    const cases = keyCases();
    const answers = ask(cases.map((c) => `key ${hex(c.typed)}`));
    cases.forEach((c, i) => {
        const [kind, stored] = answers[i].split(" ");
        const ours = `${kind} ${unhex(stored)}`;
        const info = bu.getPixKeyInfo(c.typed);
        const theirs = info ? `${BU_KINDS[info.type]} ${info.value}` : "0 ";
        if (theirs !== ours) differ("brazilian-utils", "key", c.tags, `${JSON.stringify(c.typed)}: ours ${ours}, theirs ${theirs}`);
        let vbKind = "0";
        try { vbKind = BU_KINDS[new VbPixKey(c.typed).type]; } catch { vbKind = "0"; }
        if (vbKind !== kind) differ("validation-br", "key", c.tags, `${JSON.stringify(c.typed)}: ours ${kind}, theirs ${vbKind}`);
    });
    console.log(`keys: ${cases.length} cases`);
}

// ---- Pix codes ----------------------------------------------------------------------------

const NAMES = ["Fulano de Tal", "José da Conceição", "Padaria e Confeitaria São José Ltda", "  Ana  ",
    "MARIA DAS GRAÇAS", "Loja 1", "Muñoz"];
const CITIES = ["BRASILIA", "Brasília", "São José dos Campos", "Rio de Janeiro", "Recife", "Cuiabá"];
const TXIDS = ["", "", "ABC123", "PEDIDO9", "t".repeat(25)];

function writeRequests() {
    const requests = [];
    for (let i = 0; i < 60; ++i) {
        const key = pick([cpf(), cpfMask(cpf()), cnpj(false), cnpj(true), `+55${area()}9${digits(8)}`,
            `${label(8)}@${label(6)}.com.br`, uuid(true), `(${area()}) 9${digits(4)}-${digits(4)}`]);
        const amount = i < 4 ? [0, 1, 100, 999999999999][i] : pick([0, int(1, 99999), int(1, 999999999999)]);
        const name = NAMES[i % NAMES.length];
        const tags = [];
        if (key.startsWith("(")) tags.push("phone-without-55");
        if (name.includes("ñ")) tags.push("unfolded-name");
        requests.push({ key, name, city: pick(CITIES), amount, txid: pick(TXIDS), tags });
    }
    return requests;
}

// A field of a payload, as the probe's reader and the generator here lay it out.
const field = (id, value) => pad(id, 2) + pad(value.length, 2) + value;
function crc(text) {
    let c = 0xffff;
    for (const ch of Buffer.from(text, "latin1")) {
        c ^= ch << 8;
        for (let bit = 0; bit < 8; ++bit) c = c & 0x8000 ? ((c << 1) ^ 0x1021) & 0xffff : (c << 1) & 0xffff;
    }
    return c.toString(16).toUpperCase().padStart(4, "0");
}
const closed = (body) => body + "6304" + crc(body + "6304");

// Payloads with each fault the rules name, made from a good one's fields.
function faultyPayloads() {
    const account = (key) => field(26, field(0, "br.gov.bcb.pix") + field(1, key));
    const parts = (over = {}) => {
        const fields = { "00": "01", 26: account("12345678909"), 52: "0000", 53: "986", 58: "BR",
            59: "Fulano de Tal", 60: "Recife", 62: field(5, "***"), ...over };
        return Object.entries(fields).filter(([, v]) => v !== null)
            .sort(([a], [b]) => Number(a) - Number(b))
            .map(([id, v]) => (id === "26" ? v : field(Number(id), v))).join("");
    };
    const good = closed(parts());
    return [
        { payload: good.slice(0, -1) + (good.endsWith("0") ? "1" : "0"), tags: ["crc"] },
        { payload: good.slice(0, -10), tags: ["truncated"] },
        { payload: good.slice(0, 30), tags: ["truncated"] },
        { payload: "0002012699" + good.slice(10), tags: ["past-end"] },
        { payload: closed(parts({ "00": null, 52: "0000" })), tags: ["no-00"] },
        { payload: good.slice(0, -8), tags: ["no-63"] },
        { payload: closed(parts({ 26: "" })), tags: ["no-26"] },
        { payload: closed(parts({ 52: null })), tags: ["field-rules", "no-52"] },
        { payload: closed(parts({ 53: null })), tags: ["field-rules", "no-53"] },
        { payload: closed(parts({ 58: null })), tags: ["field-rules", "no-58"] },
        { payload: closed(parts({ 59: null })), tags: ["no-59"] },
        { payload: closed(parts({ 60: null })), tags: ["no-60"] },
        { payload: closed(parts({ 62: null })), tags: ["no-62"] },
        { payload: closed(parts({ "00": "02" })), tags: ["field-rules"] },
        { payload: closed(parts({ "01": "13" })), tags: ["field-rules"] },
        { payload: closed(parts({ 52: "00A0" })), tags: ["field-rules", "category"] },
        { payload: closed(parts({ 53: "840" })), tags: ["field-rules"] },
        { payload: closed(parts({ 58: "US" })), tags: ["field-rules"] },
        { payload: closed(parts({ 54: "1,00" })), tags: ["field-rules"] },
        { payload: closed(parts({ 54: "1.005" })), tags: ["field-rules"] },
        { payload: closed(parts({ 54: "0" })), tags: ["amount-zero"] },
        { payload: closed(parts({ 59: "N".repeat(26) })), tags: ["long-name"] },
        { payload: closed(parts({ 60: "C".repeat(16) })), tags: ["long-name"] },
        { payload: closed(parts({ 62: field(5, "pedido-1") })), tags: ["field-rules", "txid-rule"] },
        { payload: closed(parts({ 62: field(5, "t".repeat(26)) })), tags: ["field-rules", "txid-rule"] },
        { payload: closed(parts({ 62: field(50, "x") })), tags: ["field-rules", "txid-rule"] },
        { payload: closed(parts({ 26: account("123.456.789-09") })), tags: ["key-not-stored"] },
        { payload: closed(parts({ 26: account("Fulano@Example.com") })), tags: ["key-not-stored"] },
        { payload: closed(parts({ 26: account("12345678900") })), tags: ["key-not-stored"] },
        { payload: closed(parts()).replace("Recife", "Rec\tfe"), tags: ["control"] },
        { payload: closed(parts({ 26: field(26, field(0, "br.gov.bcb.pix") + "0120123") })), tags: ["past-end"] },
        { payload: closed(parts({ 26: account("12345678909") + field(27, field(0, "br.gov.bcb.pix") + field(1, "12345678909")) })),
          tags: ["field-rules", "two-templates"] },
    ].map((p) => (["crc", "truncated", "no-63"].some((t) => p.tags.includes(t)) ? p
        : { ...p, tags: [...p.tags, "crc-right"] }));
}

const pixAmount = (cents) => (cents === 0 ? undefined : cents / 100);

// Every reader on a payload: their verdicts and, where both read it, the
// fields they read.
function comparePayload(payload, ours, tags) {
    const ourValid = ours.status === "1";
    const theirs = [
        ["brazilian-utils", () => {
            const info = bu.getPixPayloadInfo(payload);
            return { accepted: info !== null, fields: info && { key: info.key ?? "", name: info.merchantName,
                city: info.merchantCity, amount: info.amount === undefined ? -1 : Math.round(info.amount * 100),
                txid: info.txid ?? "***" } };
        }],
        ["pix-utils", () => {
            const info = pu.parsePix(payload);
            if (pu.hasError(info)) return { accepted: false, fields: null };
            return { accepted: true, fields: { key: info.pixKey ?? "", name: info.merchantName,
                city: info.merchantCity, amount: info.transactionAmount === undefined ? -1 : Math.round(info.transactionAmount * 100),
                txid: info.txid ?? "***" } };
        }],
        ["validation-br", () => ({ accepted: vb.isPixCopyPaste(payload), fields: null })],
    ];
    for (const [peer, read] of theirs) {
        let answer;
        try { answer = read(); } catch { answer = { accepted: false, fields: null }; }
        if (answer.accepted !== ourValid) {
            differ(peer, "read", tags, `${payload}: ours ${ours.status} (${ours.fault}/${ours.sub}), theirs ${answer.accepted}`);
            continue;
        }
        const info = answer.fields;
        if (!ourValid || !info) continue;
        const mine = { key: ours.key, name: ours.name, city: ours.city,
            amount: ours.hasAmount ? ours.amount : -1, txid: ours.txid };
        const fieldTags = ours.hasAmount ? tags : [...tags, "no-amount"];
        if (JSON.stringify(info) !== JSON.stringify(mine))
            differ(peer, "fields", fieldTags, `${payload}: ours ${JSON.stringify(mine)}, theirs ${JSON.stringify(info)}`);
    }
}

function parseRead(answer) {
    const [status, fault, sub, dynamic, initiation, keyKind, hasAmount, amount, key, url, name, city, txid] = answer.split(" ");
    return { status, fault, sub, dynamic, initiation, keyKind, hasAmount: hasAmount === "1",
        amount: Number(amount), key: unhex(key), url: unhex(url), name: unhex(name), city: unhex(city), txid: unhex(txid) };
}

function checkPixCodes() {
    const requests = writeRequests();
    const written = ask(requests.map((r) => `write ${hex(r.key)} ${hex(r.name)} ${hex(r.city)} ${r.amount} ${hex(r.txid)}`));
    const payloads = [];
    requests.forEach((r, i) => {
        const [status, code] = written[i].split(" ");
        const ours = unhex(code);
        const theirs = bu.generatePixPayload({ key: r.key, merchantName: r.name, merchantCity: r.city,
            amount: pixAmount(r.amount), txid: r.txid || undefined });
        if ((status === "1" ? ours : null) !== theirs)
            differ("brazilian-utils", "write", r.tags, `${JSON.stringify(r)}: ours ${status} ${ours}, theirs ${theirs}`);
        if (status === "1") payloads.push({ payload: ours, tags: ["ours"] });
        if (theirs) payloads.push({ payload: theirs, tags: ["brazilian-utils", ...r.tags] });
        const stored = bu.getPixKeyInfo(r.key);
        if (stored && r.amount > 0) {
            const made = pu.createStaticPix({ merchantName: r.name, merchantCity: r.city, pixKey: stored.value,
                transactionAmount: r.amount / 100, ...(r.txid ? { txid: r.txid } : {}) });
            if (!pu.hasError(made)) payloads.push({ payload: made.toBRCode(), tags: ["pix-utils", ...r.tags] });
        }
    });
    payloads.push(...faultyPayloads());
    const read = ask(payloads.map((p) => `read ${hex(p.payload)}`)).map(parseRead);
    let valid = 0;
    payloads.forEach((p, i) => {
        if (read[i].status === "1") ++valid;
        comparePayload(p.payload, read[i], p.tags);
    });
    console.log(`pix codes: ${requests.length} written, ${payloads.length} read, ${valid} valid`);
}

checkBoletos();
checkKeys();
checkPixCodes();
KNOWN_DIFFERENCES.forEach((k, i) => {
    console.log(`  known: ${k.peer} ${k.what} [${k.tag}]: ${seen[i]} (${k.reason})`);
    if (seen[i] === 0) failures.push(`known difference ${k.peer} ${k.what} [${k.tag}] never occurred`);
});
if (failures.length) {
    console.log(`${failures.length} unexplained difference(s):`);
    for (const f of failures.slice(0, Number(process.env.SHOW || 40))) console.log("  " + f);
    process.exit(1);
}
console.log("payments: every difference is a known one");
