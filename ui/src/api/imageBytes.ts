// Small byte, Base64 and image conversions of the page.
import { t } from '../i18n/translate';

const startsWith = (b: Uint8Array, sig: number[], at = 0) => sig.every((v, i) => b[at + i] === v);
const ascii = (s: string) => [...s].map((c) => c.charCodeAt(0));

/** The image type from the first bytes; PNG when unknown. */
export function sniffImageMime(bytes: Uint8Array): string {
  if (startsWith(bytes, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) return 'image/png';
  if (startsWith(bytes, [0xff, 0xd8, 0xff])) return 'image/jpeg';
  if (startsWith(bytes, ascii('RIFF')) && startsWith(bytes, ascii('WEBP'), 8)) return 'image/webp';
  if (startsWith(bytes, ascii('GIF87a')) || startsWith(bytes, ascii('GIF89a'))) return 'image/gif';
  if (startsWith(bytes, ascii('BM'))) return 'image/bmp';
  return 'image/png';
}

/** The parts one after the other in one array; a single part is answered as it is. */
export function joinBytes(parts: readonly Uint8Array[]): Uint8Array {
  if (parts.length === 1) return parts[0]!;
  const out = new Uint8Array(parts.reduce((n, part) => n + part.length, 0));
  let at = 0;
  for (const part of parts) {
    out.set(part, at);
    at += part.length;
  }
  return out;
}

export async function blobToBytes(blob: Blob): Promise<Uint8Array> {
  try {
    return new Uint8Array(await blob.arrayBuffer());
  } catch {
    throw new Error('读取图片数据失败');
  }
}

export function bytesToBase64(bytes: Uint8Array): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => {
      const url = String(reader.result);
      resolve(url.slice(url.indexOf(',') + 1));
    };
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(new Blob([bytes as BlobPart]));
  });
}

/** Decodes bare Base64 or the part of a data URL after its first comma. */
export function base64ToBytes(text: string): Uint8Array {
  const comma = text.indexOf(',');
  const raw = atob(comma >= 0 ? text.slice(comma + 1) : text);
  const out = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; i += 1) out[i] = raw.charCodeAt(i);
  return out;
}

function loadImage(src: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => resolve(img);
    img.onerror = () => reject(new Error(t('apimsg.image.decode.failed')));
    img.src = src;
  });
}

function canvasPng(canvas: HTMLCanvasElement): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    canvas.toBlob((blob) => {
      if (!blob) reject(new Error(t('apimsg.canvas.png.failed')));
      else blobToBytes(blob).then(resolve, reject);
    }, 'image/png');
  });
}

function drawAt(img: CanvasImageSource, width: number, height: number): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error(t('apimsg.canvas.unsupported'));
  ctx.imageSmoothingQuality = 'high';
  ctx.drawImage(img, 0, 0, width, height);
  return canvas;
}

export interface PngImage {
  bytes: Uint8Array;
  width: number;
  height: number;
}

/** Any image the web view decodes, as PNG at its natural size. */
async function dataUrlToPng(url: string): Promise<PngImage> {
  const img = await loadImage(url);
  const canvas = drawAt(img, img.naturalWidth, img.naturalHeight);
  return { bytes: await canvasPng(canvas), width: canvas.width, height: canvas.height };
}

export async function bytesToPng(bytes: Uint8Array, mime: string): Promise<PngImage> {
  const url = URL.createObjectURL(new Blob([bytes as BlobPart], { type: mime }));
  try {
    return await dataUrlToPng(url);
  } finally {
    URL.revokeObjectURL(url);
  }
}

/** The target size: the longer side scaled down to maxWidth when both sides are known. */
export function reencodeSize(width: number, height: number, maxWidth: number): [number, number] {
  const longer = Math.max(width, height);
  if (maxWidth <= 0 || longer <= maxWidth) return [width, height];
  const k = maxWidth / longer;
  return [Math.round(width * k), Math.round(height * k)];
}
