// Cases, materials, videos and shots for the end-to-end suites and benchmarks, made through the
// core's own commands (case_open, case_save_project, video_add, shot_upsert) with pictures generated
// at test time: video-like frames from ffmpeg, and grey block pictures whose difference hash is
// known exactly; and a case opened in the player tab with real video files.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { invoke, ok, pageQueries, skipFirstRun } from './harness.mjs';

export { Key } from 'selenium-webdriver';

const FILE = {
  id: 0,
  videoId: '',
  seqIndex: 0,
  inCaseFileName: '',
  hash: '',
  creationTime: '',
  location: '',
  embeddedLocation: '',
  codec: '',
  container: '',
  suggestedProcessing: '',
  actualProcessing: '',
  transcodedPath: '',
  createdMs: 0,
};

/** Closes whatever case the core holds, opens (creating) the case folder and answers its snapshot. */
export async function openCaseFolder(driver, caseDir) {
  await invoke(driver, 'case_close', {});
  return ok(driver, 'case_open', { path: caseDir });
}

/** A material with its folders under the case: {id, workDir, raw, thumbs}. */
export async function addProject(driver, caseDir, caseId, id, name) {
  const workDir = `${caseDir}/${name}`;
  const raw = `${workDir}/shots/raw`;
  const thumbs = `${workDir}/shots/.thumbs`;
  fs.mkdirSync(raw, { recursive: true });
  fs.mkdirSync(thumbs, { recursive: true });
  await ok(driver, 'case_save_project', {
    project: {
      id,
      caseId,
      name,
      currentVideoId: '',
      workDir,
      screenshotDir: `${workDir}/shots`,
      outDir: `${workDir}/output`,
      scaleCounter: 0,
      videoSort: { by: 'manual', dir: 1 },
      setting: null,
      annotate: {},
      dedup: { precision: 92 },
      remark: '',
      createdMs: 0,
      updatedMs: 0,
      videos: [],
    },
  });
  return { id, name, workDir, raw, thumbs };
}

// The record of a video file at path `p`, the `seqIndex`-th of its video.
const fileRecord = (p, seqIndex) => ({ ...FILE, seqIndex, fileName: path.basename(p), originFilepath: p });

/**
 * A video of a material; answers the file id of its first file. `files` are the paths of its files
 * (by default one made-up path named after the video).
 */
export async function addVideo(driver, projectId, id, name, sortSeq, files = [`/evidence/${name}.mp4`]) {
  const video = {
    id,
    projectId,
    kind: 'video',
    sortSeq,
    name,
    meaning: '',
    aspectRatio: '',
    resolution: '',
    position: 0,
    done: false,
    addedMs: 0,
    files: files.map(fileRecord),
  };
  const stored = await ok(driver, 'video_add', { project_id: projectId, video });
  return stored.files[0].id;
}

/**
 * Creates the case folder `caseDir` (inside the library folder) with the material "Material 1"
 * (id "p1") holding `videos` ([{id, name, files}], files being real video paths), then opens it in
 * the page and shows the player tab. Answers the material ({id, workDir, ...}).
 */
export async function openPlayerCase(driver, caseDir, videos) {
  const { click, waitShown } = pageQueries(() => driver);
  await skipFirstRun(driver);
  const snapshot = await ok(driver, 'case_open', { path: caseDir });
  const project = await addProject(driver, caseDir, snapshot.case.id, 'p1', 'Material 1');
  for (const [sortSeq, v] of videos.entries()) await addVideo(driver, project.id, v.id, v.name, sortSeq, v.files);
  await ok(driver, 'case_close', {});
  await driver.navigate().refresh();
  await click(`[data-testid=case-card][data-dir="${caseDir}"] [data-action=open]`);
  await click('[data-ws-tab=player]');
  await waitShown('[data-testid=player-view]');
  return project;
}

/** Stores a shot of a picture already in the material's raw folder; answers the stored shot. */
export async function addShot(driver, caseDir, project, fileId, name, timeSecs, thumb = true) {
  const rel = (p) => path.relative(caseDir, p).split(path.sep).join('/');
  const shot = {
    id: 0,
    fileId,
    relPath: rel(`${project.raw}/${name}`),
    thumbRelPath: thumb ? rel(`${project.thumbs}/${name}`) : null,
    name,
    timeSecs,
    createdMs: 0,
    updatedMs: 0,
    featured: 0,
    focusPurpose: '',
    focusNote: '',
    videoName: '',
    videoId: '',
    logicalTime: 0,
  };
  return ok(driver, 'shot_upsert', { shot });
}

/**
 * Video-like frames (ffmpeg's test picture at different moments) of `size`, written to the raw
 * folder under the given names, with 480-pixel-wide thumbnails beside them.
 */
export function writeFrames(project, names, size = '1280x720') {
  const tmp = fs.mkdtempSync(path.join(project.workDir, 'gen-'));
  execFileSync('ffmpeg', [
    '-v',
    'error',
    '-f',
    'lavfi',
    '-i',
    `testsrc2=size=${size}:rate=1`,
    '-frames:v',
    String(names.length),
    '-vf',
    'drawbox=x=iw*0.62:y=ih*0.12:w=iw*0.3:h=ih*0.3:color=white@0.5:t=fill',
    path.join(tmp, 'f%04d.png'),
  ]);
  names.forEach((name, i) => {
    const src = path.join(tmp, `f${String(i + 1).padStart(4, '0')}.png`);
    fs.renameSync(src, path.join(project.raw, name));
    execFileSync('ffmpeg', [
      '-v',
      'error',
      '-i',
      path.join(project.raw, name),
      '-vf',
      'scale=480:-2',
      '-y',
      path.join(project.thumbs, name),
    ]);
  });
  fs.rmSync(tmp, { recursive: true, force: true });
}

// --- pictures with a known difference hash ---------------------------------------------------

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  body.copy(out, 4);
  out.writeUInt32BE(crc32(body), 8 + data.length);
  return out;
}

const CELL = 40;

/**
 * A grey PNG of 9 x 8 cells of 40 px whose difference hash is `bits` (64 bits, the first pair of the
 * top row first): each row climbs one step where the bit is 0 and falls one step where it is 1.
 * An ancillary chunk pads the file to `bytes`.
 */
export function gridPng(bits, bytes) {
  const levels = [];
  for (let r = 0; r < 8; r += 1) {
    const h = [0];
    for (let c = 0; c < 8; c += 1) h.push(h[c] + (bits[r * 8 + c] ? -1 : 1));
    const lo = Math.min(...h);
    levels.push(h.map((v) => 40 + (v - lo) * 20));
  }
  const W = 9 * CELL;
  const H = 8 * CELL;
  const raw = Buffer.alloc(H * (W + 1));
  for (let y = 0; y < H; y += 1) {
    raw[y * (W + 1)] = 0;
    for (let x = 0; x < W; x += 1) raw[y * (W + 1) + 1 + x] = levels[Math.floor(y / CELL)][Math.floor(x / CELL)];
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(W, 0);
  ihdr.writeUInt32BE(H, 4);
  ihdr[8] = 8; // bit depth
  ihdr[9] = 0; // greyscale
  const parts = [
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw)),
  ];
  const used = parts.reduce((n, p) => n + p.length, 0) + 12 + 12;
  parts.push(chunk('paDd', Buffer.alloc(Math.max(0, bytes - used), 0x2e)), chunk('IEND', Buffer.alloc(0)));
  return Buffer.concat(parts);
}

/** 64 pseudo-random bits from a seed. */
export function seededBits(seed) {
  let s = seed >>> 0;
  return Array.from({ length: 64 }, () => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return (s >>> 16) & 1;
  });
}

export const flipBits = (bits, positions) => bits.map((b, i) => (positions.includes(i) ? 1 - b : b));
export const hexOf = (bits) =>
  BigInt(`0b${bits.join('')}`)
    .toString(16)
    .padStart(16, '0');

/**
 * The duplicate fixture: an identical pair, a near pair, one picture at 10 KB and at 40 KB, and an
 * A~B~C chain whose ends differ by 8 bits (below 92 %). Answers the names by role and their hashes.
 */
export function writeDuplicateFixture(dir) {
  const a = seededBits(11);
  const b = flipBits(a, [3, 17, 33, 50]);
  const c = flipBits(b, [8, 24, 40, 60]);
  const same = seededBits(23);
  const near = seededBits(37);
  const nearer = flipBits(near, [5, 45]);
  const sized = seededBits(51);
  const files = {
    chainA: ['chain@1.00.png', a, 12_000],
    chainB: ['chain@2.00.png', b, 12_500],
    chainC: ['chain@3.00.png', c, 13_000],
    same1: ['same@4.00.png', same, 12_000],
    same2: ['same@5.00.png', same, 12_000],
    near1: ['near@6.00.png', near, 12_000],
    near2: ['near@7.00.png', nearer, 12_200],
    small: ['sized@8.00.png', sized, 10 * 1024],
    large: ['sized@9.00.png', sized, 40 * 1024],
  };
  const out = {};
  for (const [role, [name, bits, bytes]] of Object.entries(files)) {
    fs.writeFileSync(path.join(dir, name), gridPng(bits, bytes));
    out[role] = { name, hash: hexOf(bits) };
  }
  return out;
}

// --- videos whose frames carry their own index ------------------------------------------------

/** Bits of the frame index drawn as vertical bars across a frame-index video (bar i white when set). */
export const INDEX_BITS = 11;
const INDEX_W = INDEX_BITS * 16;
const INDEX_H = 90;

/**
 * Writes an H.264 MP4 at `rate` (an ffmpeg rate such as "25" or "30000/1001") of `frames` frames
 * whose frame n shows the index `from` + n as bars, at `size` (default 1920x1080), with a key frame
 * only every `gop` frames (default 250) so that a seek decodes many frames first. Answers when the
 * file is written; several may be made at once.
 */
export function makeFrameIndexVideo(file, { rate, frames, from = 0, size = '1920x1080', gop = 250 }) {
  const raw = Buffer.alloc(frames * INDEX_W * INDEX_H);
  for (let f = 0; f < frames; f += 1) {
    const index = from + f;
    for (let x = 0; x < INDEX_W; x += 1) {
      const v = (index >> Math.floor((x * INDEX_BITS) / INDEX_W)) & 1 ? 235 : 16;
      for (let y = 0; y < INDEX_H; y += 1) raw[f * INDEX_W * INDEX_H + y * INDEX_W + x] = v;
    }
  }
  const [w, h] = size.split('x');
  const child = spawn(
    'ffmpeg',
    [
      ...['-v', 'error', '-y', '-f', 'rawvideo', '-pix_fmt', 'gray', '-s', `${INDEX_W}x${INDEX_H}`, '-r', rate],
      ...['-i', '-', '-vf', `scale=${w}:${h}:flags=neighbor`, '-c:v', 'libx264', '-preset', 'ultrafast'],
      ...['-g', String(gop), '-keyint_min', String(gop), '-sc_threshold', '0'],
      ...['-pix_fmt', 'yuv420p', '-crf', '18', '-movflags', '+faststart', file],
    ],
    { stdio: ['pipe', 'ignore', 'inherit'] },
  );
  child.stdin.end(raw);
  return new Promise((resolve, reject) => {
    child.on('error', reject);
    child.on('close', (code) => (code === 0 ? resolve(file) : reject(new Error(`ffmpeg made no ${file} (${code})`))));
  });
}

/** The frame index drawn in a picture file (any size; decoded by ffmpeg to gray pixels). */
export function frameIndexOf(file) {
  const gray = execFileSync(
    'ffmpeg',
    [
      '-v',
      'error',
      '-i',
      file,
      '-vf',
      `scale=${INDEX_W}:${INDEX_H}:flags=neighbor`,
      '-f',
      'rawvideo',
      '-pix_fmt',
      'gray',
      '-',
    ],
    { maxBuffer: 1 << 24 },
  );
  return indexOfGray(gray, INDEX_W, INDEX_H);
}

/** The index of gray pixels (`width` x `height`, one byte each) of a frame-index picture. */
export function indexOfGray(gray, width, height) {
  let index = 0;
  for (let bit = 0; bit < INDEX_BITS; bit += 1) {
    const x = Math.floor(((bit + 0.5) * width) / INDEX_BITS);
    if (gray[Math.floor(height / 2) * width + x] > 127) index |= 1 << bit;
  }
  return index;
}
