// The library's document numbers against the npm packages br-validations,
// validation-br and @brazilian-utils/brazilian-utils, independent
// implementations of the same published rules.
//
// For each family, valid numbers are made two ways: by the library (random
// digits, the check digits found by the probe) and by the peers' own
// generators; then every single-digit corruption of each is made too. The
// library and each peer judge every number. Where they differ, the
// difference must be one of KNOWN_DIFFERENCES below, each with its reason
// and the side the library takes; any other difference fails, and so does a
// known difference that no longer occurs.
//
// Math.random is replaced by a seeded generator before any peer draws from
// it, so a run is the same every time.
//
// usage: node compare_documents.cjs PROBE NODE_MODULES [SEED]
"use strict";
const { spawnSync } = require("child_process");
const { createRequire } = require("module");
const path = require("path");

const [probe, modules, seedText] = process.argv.slice(2);
let seed = Number(seedText || 20240601) >>> 0;
// mulberry32
const random = () => {
    seed = (seed + 0x6d2b79f5) >>> 0;
    let t = seed;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
};
Math.random = random;
// The peers as installed in NODE_MODULES, their subpaths by their exports.
const peer = createRequire(path.resolve(modules, "..", "peers.cjs"));
const brv = peer("br-validations");
const vbr = peer("validation-br");
const bu = peer("@brazilian-utils/brazilian-utils");
const { PIS } = peer("validation-br/pis-pasep");
const { TituloEleitor } = peer("validation-br/tituloEleitor");
const { CNH } = peer("validation-br/cnh");
const { Renavam } = peer("validation-br/renavam");
const { JudicialProcess } = peer("validation-br/judicial-process");
const { CarPlate } = peer("validation-br/carplate");
const { Phone } = peer("validation-br/phone");
const { CEP } = peer("validation-br/cep");
const { CNPJ } = peer("validation-br/cnpj");

const int = (n) => Math.floor(random() * n);
const digits = (n) => Array.from({ length: n }, () => String(int(10))).join("");
const pick = (list) => list[int(list.length)];
const range = (n) => Array.from({ length: n }, (_, i) => i);
const pad = (n, width) => String(n).padStart(width, "0");

// ---- The probe -----------------------------------------------------------

function ask(questions) {
    if (questions.length === 0) return [];
    const run = spawnSync(probe, {
        input: questions.map((q) => q.join("\t")).join("\n") + "\n",
        maxBuffer: 1 << 28,
        encoding: "latin1",
    });
    if (run.status !== 0) throw new Error(`probe failed: ${run.stderr}`);
    const answers = run.stdout.split("\n");
    return questions.map((_, i) => answers[i]);
}

// Numbers the library makes: each base with its check digits found at the
// places; the bases that no check digits make valid are dropped.
function completed(family, state, bases, places) {
    const answers = ask(bases.map((b) => ["complete", family, state, b, places.join(",")]));
    return answers.filter((a) => a !== "-");
}

// Every single-digit change of a number, at the given places (all digits by
// default).
function corruptions(number, places) {
    const out = [];
    for (const i of places ?? range(number.length)) {
        if (!/[0-9]/.test(number[i])) continue;
        for (let d = 0; d < 10; ++d)
            if (String(d) !== number[i]) out.push(number.slice(0, i) + d + number.slice(i + 1));
    }
    return out;
}

const unique = (list) => [...new Set(list)];
const times = (n, make) => range(n).map(make);

// ---- Judging -------------------------------------------------------------

const differences = new Map(); // known difference -> count
const unexplained = [];
let compared = 0;

// Calls a peer's check, counting an exception as "not valid".
function verdict(check, text) {
    try {
        return check(text) ? 1 : 0;
    } catch {
        return 0;
    }
}

function compare(family, texts, libraryAnswers, peers) {
    texts.forEach((text, i) => {
        const lib = Number(libraryAnswers[i]);
        for (const [name, check] of Object.entries(peers)) {
            const other = verdict(check, text);
            ++compared;
            if (lib === other) continue;
            const known = KNOWN_DIFFERENCES.find(
                (k) => k.family === family.name && k.peer === name && k.when(text, lib, other, family));
            if (known) {
                differences.set(known, (differences.get(known) ?? 0) + 1);
            } else {
                unexplained.push({
                    group: `${family.name} ${family.state ?? ""} library ${lib}, ${name} ${other}`,
                    text,
                });
            }
        }
    });
}

// ---- The families --------------------------------------------------------

// A valid number of each layout of each state, from the state's published
// example where it gives one, with the places of its check digits.
const IE_EXAMPLES = [
    ["AC", "0100482300112", [11, 12]], ["AL", "240000048", [8]], ["AP", "030123459", [8]],
    ["AP", "030170007", [8]], ["AP", "030170011", [8]], ["AM", "042107148", [8]],
    ["BA", "123456748", [7, 8]], ["BA", "162345651", [7, 8]], ["BA", "12345663", [6, 7]],
    ["BA", "61234557", [6, 7]], ["CE", "060000015", [8]], ["DF", "0730000100109", [11, 12]],
    ["ES", "082560668", [8]], ["GO", "109876547", [8]], ["GO", "201234564", [8]],
    ["MA", "120000385", [8]], ["MT", "00130000019", [10]], ["MS", "283221364", [8]],
    ["MG", "0623079040081", [11, 12]], ["PA", "159999995", [8]], ["PB", "060000015", [8]],
    ["PR", "1234567850", [8, 9]], ["PE", "032141840", [7, 8]], ["PE", "18100100000049", [13]],
    ["PI", "012345679", [8]], ["RJ", "99999993", [7]], ["RN", "200400401", [8]],
    ["RN", "2000400400", [9]], ["RS", "2243658792", [9]], ["RO", "00000000625213", [13]],
    ["RO", "101625213", [8]], ["RR", "240066281", [8]], ["SC", "251040852", [8]],
    ["SP", "110042490114", [8, 11]], ["SP", "P011004243002", [9]], ["SE", "271234563", [8]],
    ["TO", "290227836", [8]], ["TO", "29010227836", [10]],
];

// Bases like the example: a few of its other digits changed at random (the
// first two stay, since many states fix them).
function ieBases(example, checks, count) {
    const start = example[0] === "P" ? 3 : 2;
    const free = range(example.length).filter((i) => i >= start && !checks.includes(i));
    return range(count).map(() => {
        const chars = example.split("");
        for (let k = 0; k < 3; ++k) chars[pick(free)] = String(int(10));
        return chars.join("");
    });
}

// The fixed digits where the peers and the library part: numbers whose check
// digit is right by the common rule (weights 9 to 2), under each prefix.
function commonRuleNumber(base) {
    const sum = [...base].reduce((a, c, i) => a + Number(c) * (9 - i), 0);
    return base + (sum % 11 < 2 ? 0 : 11 - (sum % 11));
}
const IE_PREFIXES = [["GO", ["10", "11", "12", "15", "19", "20", "25", "29", "30"]],
                     ["MS", ["28", "29", "50", "51"]], ["PA", ["15", "16", "75", "76", "79"]]];

function stateRegistrations() {
    for (const [state, prefixes] of IE_PREFIXES) {
        const texts = prefixes.flatMap((p) => times(5, () => commonRuleNumber(p + digits(6))));
        compare({ name: "ie", state }, texts, ask(texts.map((t) => ["ie", state, t])), {
            "br-validations": (t) => brv.ie(state).validate(t),
            "brazilian-utils": (t) => bu.isValidIe(state, t),
        });
    }
    for (const [state, example, checks] of IE_EXAMPLES) {
        const family = { name: "ie", state };
        const valid = unique([example, ...completed("ie", state, ieBases(example, checks, 12), checks)]);
        const start = example[0] === "P" ? 1 : 0;
        const texts = unique(valid.flatMap((n) => [n, ...corruptions(n, range(n.length).slice(start))]));
        compare(family, texts, ask(texts.map((t) => ["ie", state, t])), {
            "br-validations": (t) => brv.ie(state).validate(t),
            "brazilian-utils": (t) => bu.isValidIe(state, t),
        });
    }
}

// A family with check digits: the library's numbers from random bases and
// the peers' generated ones, all corrupted.
function checked(name, length, places, bases, generated, peers) {
    const family = { name };
    const made = completed(name, "-", bases, places);
    const valid = unique([...made, ...generated.filter((g) => g.length === length)]);
    const texts = unique(valid.flatMap((n) => [n, ...corruptions(n)]));
    compare(family, texts, ask(texts.map((t) => [name, t])), peers);
    return valid;
}


// Numbers of one repeated digit, which no PIS, CNH or RENAVAM is.
function repeatedDigits(name, length, peers) {
    const texts = range(10).map((d) => String(d).repeat(length));
    compare({ name }, texts, ask(texts.map((t) => [name, t])), peers);
}

function personalNumbers() {
    const pisPeers = {
        "br-validations": (t) => brv.pis.validate(t),
        "validation-br": (t) => vbr.isPIS(t),
        "brazilian-utils": (t) => bu.isValidPis(t),
    };
    checked("pis", 11, [10], times(60, () => digits(11)),
        [...times(30, () => PIS.fake().value), ...times(30, () => bu.generatePis())], pisPeers);
    repeatedDigits("pis", 11, pisPeers);
    const voterPeers = {
        "validation-br": (t) => vbr.isTituloEleitor(t),
        "brazilian-utils": (t) => bu.isValidVoterId(t),
    };
    checked("voter", 12, [10, 11], times(60, () => digits(8) + pad(1 + int(28), 2) + "00"),
        [...times(30, () => TituloEleitor.fake().value), ...times(30, () => bu.generateVoterId())],
        voterPeers);
    // Check digits right by the rule, but no state 00.
    const stateless = ["086656570000"];
    compare({ name: "voter" }, stateless, ask(stateless.map((t) => ["voter", t])), voterPeers);
    const cnhPeers = {
        "validation-br": (t) => vbr.isCNH(t),
        "brazilian-utils": (t) => bu.isValidCnh(t),
    };
    checked("cnh", 11, [9, 10], times(80, () => digits(11)),
        [...times(30, () => CNH.fake().value), ...times(30, () => bu.generateCnh())], cnhPeers);
    repeatedDigits("cnh", 11, cnhPeers);
}

function vehicles() {
    const renavamPeers = {
        "validation-br": (t) => vbr.isRenavam(t),
        "brazilian-utils": (t) => bu.isValidRenavam(t),
    };
    const valid = checked("renavam", 11, [10],
        [...times(50, () => digits(11)), ...times(10, () => "00" + digits(9))],
        [...times(30, () => Renavam.fake().value), ...times(30, () => bu.generateRenavam())],
        renavamPeers);
    repeatedDigits("renavam", 11, renavamPeers);
    // The older numbers: the same without their two zeros.
    const older = valid.filter((n) => n.startsWith("00")).map((n) => n.slice(2));
    compare({ name: "renavam" }, older, ask(older.map((t) => ["renavam", t])), {
        "validation-br": (t) => vbr.isRenavam(t),
        "brazilian-utils": (t) => bu.isValidRenavam(t),
    });

    const letter = () => String.fromCharCode(65 + int(26));
    const plates = unique([
        ...times(40, () => letter() + letter() + letter() + digits(4)),
        ...times(40, () => letter() + letter() + letter() + digits(1) + letter() + digits(2)),
        ...times(20, () => CarPlate.fake().value), ...times(20, () => bu.generateLicensePlate()),
    ]);
    // Each place changed to every digit and letter.
    const chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const texts = unique(plates.flatMap((p) => [p, ...range(7).flatMap((i) =>
        [...chars].map((c) => p.slice(0, i) + c + p.slice(i + 1)))]));
    const answers = ask(texts.map((t) => ["plate", t]));
    const family = { name: "plate" };
    compare(family, texts, answers.map((a) => (a.split(" ")[0] === "0" ? 0 : 1)), {
        "validation-br": (t) => vbr.isCarPlate(t),
        "brazilian-utils": (t) => bu.isValidLicensePlate(t),
    });
    // The conversion of the older plates.
    texts.forEach((t, i) => {
        const [layout, converted] = answers[i].split(" ");
        if (layout !== "1") return;
        ++compared;
        const theirs = bu.convertLicensePlateToMercosul(t);
        if (theirs !== converted)
            unexplained.push({ group: `plate conversion: library ${converted}, brazilian-utils ${theirs}`, text: t });
    });
}

// 98 less the rest of the number with 00 for its check digits.
function courtCheckDigits(n) {
    const rest = BigInt(n.slice(0, 7) + n.slice(9) + "00") % 97n;
    return pad(Number(98n - rest), 2);
}

function courtCases() {
    // Every segment and court code, with right check digits.
    const courts = range(10).flatMap((j) => range(100).map((tr) => {
        const n = digits(7) + "00" + (2009 + int(16)) + j + pad(tr, 2) + digits(4);
        return n.slice(0, 7) + courtCheckDigits(n) + n.slice(9);
    }));
    const pairs = [[1, 0], [2, 0], [3, 0], [4, 1], [4, 6], [4, 90], [5, 0], [5, 15], [5, 90],
                   [6, 0], [6, 27], [7, 0], [7, 12], [8, 13], [8, 26], [9, 13], [9, 21], [9, 26]];
    const bases = times(80, () => {
        const [j, tr] = pick(pairs);
        return digits(7) + "00" + (1990 + int(36)) + j + pad(tr, 2) + digits(4);
    });
    const family = { name: "court" };
    const made = completed("court", "-", bases, [7, 8]);
    const generated = [...times(30, () => JudicialProcess.fake().value),
                       ...times(30, () => bu.generateProcessoJuridico())];
    const valid = unique([...made, ...generated.filter((g) => g.length === 20)]);
    const texts = unique([...courts, ...valid.flatMap((n) => [n, ...corruptions(n)])]);
    compare(family, texts, ask(texts.map((t) => ["court", t])), {
        "validation-br": (t) => vbr.isJudicialProcess(t),
        "brazilian-utils": (t) => bu.isValidProcessoJuridico(t),
    });
}

function phones() {
    // Every two-digit area code, with every first digit, in both lengths.
    const numbers = range(90).flatMap((a) => range(10).flatMap((first) =>
        [8, 9].map((n) => String(10 + a) + first + digits(n - 1))));
    const generated = [...times(20, () => Phone.fake().value.replace(/^\+55/, "")),
                       ...times(20, () => bu.generatePhone())];
    const base = unique([...numbers, ...generated]);
    const texts = unique([...base, ...base.slice(0, 200).flatMap((n) => ["+55" + n, "0" + n])]);
    const answers = ask(texts.map((t) => ["phone", t]));
    compare({ name: "phone" }, texts, answers.map((a) => (a === "0" ? 0 : 1)), {
        "validation-br": (t) => vbr.isPhone(t),
        "brazilian-utils": (t) => bu.isValidPhone(t),
    });
}

function ceps() {
    // Every five-digit prefix.
    const texts = range(100000).map((p) => pad(p, 5) + digits(3));
    const answers = ask(texts.map((t) => ["cep", t]));
    texts.forEach((t, i) => {
        ++compared;
        let theirs;
        try {
            theirs = CEP.getUFByCEP(t).value;
        } catch {
            theirs = "-";
        }
        if (theirs === answers[i]) return;
        const known = KNOWN_DIFFERENCES.find((k) => k.family === "cep" && k.when(t, answers[i], theirs));
        if (known) differences.set(known, (differences.get(known) ?? 0) + 1);
        else unexplained.push({ group: `cep library ${answers[i]}, validation-br ${theirs}`, text: t });
    });
}

// The units of the federation by their IBGE codes (IBGE, Divisao Territorial
// Brasileira).
const IBGE_CODES = [11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 35,
                    41, 42, 43, 50, 51, 52, 53];

function invoiceKeys() {
    const cnpjs = [...times(20, () => CNPJ.fake().value), ...times(20, () => bu.generateCnpj())];
    const key = (i, model, number, code) =>
        pick(IBGE_CODES) + pad(10 + int(16), 2) + pad(1 + int(12), 2) + cnpjs[i % cnpjs.length] +
        model + pad(int(1000), 3) + number + (1 + int(9)) + code + "0";
    const bases = [
        ...times(40, (i) => key(i, pick(["55", "57", "65", "67"]), pad(1 + int(999999999), 9), digits(8))),
        // Numeric codes of repeated digits, or the number itself.
        ...times(4, (i) => key(i, "55", "000000123", String(i + 1).repeat(8))),
        ...times(4, (i) => key(i, "65", "012345678", "12345678")),
    ];
    const family = { name: "key" };
    const valid = completed("key", "-", bases, [43]);
    const texts = unique(valid.flatMap((n) => [n, ...corruptions(n)]));
    compare(family, texts, ask(texts.map((t) => ["key", t])), {
        "brazilian-utils": (t) => bu.isValidNfeKey(t),
    });
}

// ---- Where the peers differ ----------------------------------------------

// The national number of a phone as typed here: without +55 or the 0.
const national = (t) => t.replace(/^\+55/, "").replace(/^0/, "");
const keyField = (t, at, count) => t.slice(at, at + count);
// Emission types by model, as brazilian-utils takes them from each manual.
const PEER_EMISSIONS = { 55: "1234579", 65: "1234579", 57: "134578", 67: "1578" };
// Repeated digits, or digits each one more (or one less) than the last.
const patterned = (t) => [0, 1, 9].some((step) =>
    [...t].every((c, i) => i === 0 || Number(c) === (Number(t[i - 1]) + step) % 10));
const validIssuer = (t) => {
    const issuer = keyField(t, 6, 14);
    return vbr.isCNPJ(issuer) || (issuer.startsWith("000") && vbr.isCPF(issuer.slice(3)));
};

// Each: the family, the peer, when it applies (the text, the library's
// verdict, the peer's), why the peer differs, and what the library does.
const KNOWN_DIFFERENCES = [
    { family: "ie", peer: "br-validations",
        when: (t, lib, _, f) => f.state === "GO" && lib === 1 && t[0] === "2",
        reason: "takes Goias' earlier prefixes 10, 11 and 15 only; SINTEGRA's roteiro for Goias now gives 10, 11 and 20 to 29",
        library: "takes 10, 11, 15 and 20 to 29" },
    { family: "ie", peer: "brazilian-utils",
        when: (t, lib, _, f) => f.state === "GO" && lib === 1 && t[0] === "2",
        reason: "the same: Goias' prefixes 20 to 29 are refused",
        library: "takes 10, 11, 15 and 20 to 29" },
    { family: "ie", peer: "br-validations",
        when: (t, lib, _, f) => f.state === "PA" && lib === 1 && t.startsWith("75"),
        reason: "takes Para's prefix 15 only; SEFA-PA gives out numbers beginning 75 since 7 October 2024",
        library: "takes 15 and 75" },
    { family: "ie", peer: "brazilian-utils",
        when: (t, lib, _, f) => f.state === "PA" && lib === 0 && /^7[6-9]/.test(t),
        reason: "takes Para's numbers beginning 76 to 79 too; SEFA-PA announced 75 only",
        library: "refuses 76 to 79" },
    { family: "ie", peer: "brazilian-utils",
        when: (t, lib, _, f) => f.state === "MS" && lib === 0 && t.startsWith("50"),
        reason: "takes Mato Grosso do Sul's numbers beginning 50 too; the state's roteiro gives 28 only",
        library: "refuses 50 (no published rule found)" },
    { family: "ie", peer: "br-validations",
        when: (t, lib, _, f) => f.state === "AP" && lib === 0 && t.startsWith("03000000"),
        reason: "takes 03000000, below Amapa's first range (03000001 to 03017000)",
        library: "refuses it" },
    { family: "ie", peer: "brazilian-utils",
        when: (t, lib, _, f) => f.state === "AP" && lib === 0 && t.startsWith("03000000"),
        reason: "the same: 03000000, below Amapa's first range",
        library: "refuses it" },
    { family: "ie", peer: "brazilian-utils",
        when: (t, lib, _, f) => f.state === "PE" && lib === 1 && t.length === 14,
        reason: "takes Pernambuco's eFisco numbers only, not the 14-digit CACEPE numbers its roteiro still documents",
        library: "takes both" },
    { family: "ie", peer: "br-validations",
        when: (t, _, __, f) => f.state === "RN" && t.length === 10,
        reason: "does not check Rio Grande do Norte's 10-digit numbers by the state's rule (weights 10 to 2): it takes some with a wrong last digit and refuses some right ones",
        library: "the state's rule, as brazilian-utils" },
    { family: "ie", peer: "br-validations",
        when: (t, lib, _, f) => f.state === "RO" && lib === 1 && t.length === 9,
        reason: "takes Rondonia's 14-digit numbers of August 2000 on only; records still carry the earlier 9-digit ones",
        library: "takes both" },
    { family: "ie", peer: "brazilian-utils",
        when: (t, lib, _, f) => f.state === "RO" && lib === 1 && t.length === 9,
        reason: "the same: Rondonia's earlier 9-digit numbers are refused",
        library: "takes both" },
    { family: "ie", peer: "br-validations",
        when: (t, lib, _, f) => f.state === "TO" && lib === 1 && t.length === 9,
        reason: "takes Tocantins' earlier 11-digit numbers (with the kind of company) only, not the current 9-digit ones",
        library: "takes both, as brazilian-utils" },
    { family: "voter", peer: "validation-br",
        when: (t) => ["01", "02"].includes(t.slice(8, 10)),
        reason: "gives no 1 for a rest of 0 in the second check digit of Sao Paulo's and Minas Gerais' cards, as it does in the first",
        library: "both digits, as brazilian-utils" },
    { family: "voter", peer: "validation-br",
        when: (t, lib) => lib === 0 && !(Number(t.slice(8, 10)) >= 1 && Number(t.slice(8, 10)) <= 28),
        reason: "does not check the state code (01 to 28)",
        library: "checks it, as brazilian-utils" },
    { family: "renavam", peer: "validation-br",
        when: (t, lib) => lib === 1 && t.length === 9,
        reason: "takes 11 digits only; the older 9-digit numbers read with two zeros before them",
        library: "takes both, as brazilian-utils" },
    { family: "court", peer: "validation-br",
        when: (t, lib) => lib === 0 && courtCheckDigits(t) === t.slice(7, 9),
        reason: "checks the check digits only, not the segment of the judiciary and its court codes",
        library: "the codes of each segment (Resolucao CNJ 65/2008), as brazilian-utils" },
    { family: "phone", peer: "validation-br",
        when: (t, lib) => lib === 1 && national(t).length === 10 && "25".includes(national(t)[2]),
        reason: "takes landlines beginning 3 or 4 only; the numbering plan gives fixed numbers 2 to 5",
        library: "2 to 5" },
    { family: "phone", peer: "validation-br",
        when: (t, lib) => lib === 1 && t.startsWith("0"),
        reason: "does not drop the long-distance 0 before the area code",
        library: "drops it" },
    { family: "phone", peer: "brazilian-utils",
        when: (t, lib) => lib === 1 && t.startsWith("0"),
        reason: "the same: the long-distance 0 before the area code is refused",
        library: "drops it" },
    { family: "phone", peer: "brazilian-utils",
        when: (t, lib) => lib === 0 && national(t).length === 11 && "678".includes(national(t)[2]),
        reason: "by default (rule version 1) takes mobiles beginning 6, 7 or 8; every mobile has begun with 9 since 2016",
        library: "9 only" },
    { family: "phone", peer: "brazilian-utils",
        when: (t, lib) => lib === 0 && national(t).length === 10 && national(t)[2] === "6",
        reason: "takes landlines beginning 6 too",
        library: "2 to 5" },
    { family: "key", peer: "brazilian-utils",
        when: (t, lib) => lib === 0 && ["58", "62", "63", "64", "66"].includes(keyField(t, 20, 2)),
        reason: "takes the keys of every document with the same layout (MDF-e 58, NFCom 62, BP-e 63, GTV-e 64, NF3e 66)",
        library: "the invoices and transport documents a sales or purchase screen types: 55, 57, 65, 67" },
    { family: "key", peer: "brazilian-utils",
        when: (t, lib) => lib === 0 && !validIssuer(t),
        reason: "does not check the issuer's CNPJ or CPF by its check digits",
        library: "checks them" },
    { family: "key", peer: "brazilian-utils",
        when: (t, lib) => lib === 1 && !PEER_EMISSIONS[keyField(t, 20, 2)].includes(t[34]),
        reason: "takes only the emission types each model's manual lists (no 6 for the CT-e, no 8 for the NF-e...)",
        library: "any emission type from 1 to 9" },
    { family: "key", peer: "brazilian-utils",
        when: (t, lib) =>
            lib === 1 && ["55", "65"].includes(keyField(t, 20, 2)) &&
            (patterned(keyField(t, 35, 8)) || keyField(t, 35, 8) === keyField(t, 26, 8)),
        reason: "refuses the numeric codes the NF-e manual's rule B03-10 forbids new invoices (repeated or running digits, the number itself)",
        library: "takes them: a key already issued is what the authoriser accepted" },
];

// ---- The run --------------------------------------------------------------

stateRegistrations();
personalNumbers();
vehicles();
courtCases();
phones();
ceps();
invoiceKeys();

for (const k of KNOWN_DIFFERENCES) {
    const n = differences.get(k) ?? 0;
    console.log(`${n ? "  " : "! "}${k.family} / ${k.peer}: ${n} case(s): ${k.reason} (library: ${k.library})`);
    if (n === 0) unexplained.push({ group: "a known difference no longer occurs", text: k.reason });
}
console.log(`${compared} verdicts compared`);
if (unexplained.length) {
    // By kind, with a few of the texts of each.
    const groups = new Map();
    for (const u of unexplained) groups.set(u.group, [...(groups.get(u.group) ?? []), u.text]);
    console.log(`${unexplained.length} unexplained difference(s):`);
    for (const [group, texts] of groups)
        console.log(`  ${group}: ${texts.length}, such as ${texts.slice(0, 4).map((t) => JSON.stringify(t)).join(" ")}`);
    process.exit(1);
}
console.log("no unexplained differences");
