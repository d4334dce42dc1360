// The library folder that first-run setup stores: an empty field stands for the default library
// and is not probed; a folder that cannot be written gives way to the fallback folder when that
// one can be written.

export type SetupPath = { ok: true; path: string; fallbackUsed: boolean } | { ok: false; failure: unknown };

export async function resolveSetupPath(
  field: string,
  probe: (path: string) => Promise<unknown>,
  fallback: () => Promise<string | null>,
): Promise<SetupPath> {
  const path = field.trim();
  if (!path) return { ok: true, path: '', fallbackUsed: false };
  try {
    await probe(path);
    return { ok: true, path, fallbackUsed: false };
  } catch (first) {
    const other = await fallback().catch(() => null);
    if (!other || other === path) return { ok: false, failure: first };
    try {
      await probe(other);
      return { ok: true, path: other, fallbackUsed: true };
    } catch (second) {
      return { ok: false, failure: second };
    }
  }
}
