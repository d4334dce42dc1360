// Fallbacks for web views that lack a deep structured clone or an image-bitmap decoder.

type Cloner = (value: unknown, seen: Map<unknown, unknown>) => unknown;

const deepClone: Cloner = (value, seen) => {
  if (typeof value !== 'object' || value === null) return value;
  if (seen.has(value)) return seen.get(value);
  if (value instanceof Date) return new Date(value.getTime());
  if (value instanceof RegExp) return new RegExp(value.source, value.flags);
  if (value instanceof ArrayBuffer) return value.slice(0);
  if (value instanceof DataView) return new DataView(value.buffer.slice(0), value.byteOffset, value.byteLength);
  if (ArrayBuffer.isView(value)) {
    const typed = value as unknown as { slice(): unknown };
    return typed.slice();
  }
  if (value instanceof Map) {
    const out = new Map();
    seen.set(value, out);
    value.forEach((v, k) => out.set(deepClone(k, seen), deepClone(v, seen)));
    return out;
  }
  if (value instanceof Set) {
    const out = new Set();
    seen.set(value, out);
    value.forEach((v) => out.add(deepClone(v, seen)));
    return out;
  }
  const out = (Array.isArray(value) ? [] : {}) as Record<string, unknown>;
  seen.set(value, out);
  for (const key of Object.keys(value)) out[key] = deepClone((value as Record<string, unknown>)[key], seen);
  return out;
};

export function structuredCloneFallback<T>(value: T): T {
  return deepClone(value, new Map()) as T;
}

async function decodeThroughCanvas(source: unknown, options?: ImageBitmapOptions): Promise<ImageBitmap> {
  if (!(source instanceof Blob)) throw new Error('图片解码失败');
  const url = URL.createObjectURL(source);
  try {
    const img = await new Promise<HTMLImageElement>((resolve, reject) => {
      const el = new Image();
      el.onload = () => resolve(el);
      el.onerror = () => reject(new Error('图片解码失败'));
      el.src = url;
    });
    const canvas = document.createElement('canvas');
    canvas.width = options?.resizeWidth ?? img.naturalWidth;
    canvas.height = options?.resizeHeight ?? img.naturalHeight;
    const ctx = canvas.getContext('2d');
    if (!ctx) throw new Error('无 canvas 支持');
    ctx.drawImage(img, 0, 0, canvas.width, canvas.height);
    return canvas as unknown as ImageBitmap;
  } finally {
    URL.revokeObjectURL(url);
  }
}

export function installPolyfills(): void {
  const g = globalThis as unknown as Record<string, unknown>;
  if (typeof g.structuredClone !== 'function') g.structuredClone = structuredCloneFallback;
  if (typeof g.createImageBitmap !== 'function') g.createImageBitmap = decodeThroughCanvas;
}
