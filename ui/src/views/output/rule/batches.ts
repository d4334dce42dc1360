// Memory-bounded batches of the picture preparation: pictures are loaded and re-encoded a batch at
// a time, so that the page holds at most about one budget of source bytes whatever the shot count.

const MIB = 1024 * 1024;

/** min(256 MiB, a quarter of the device memory); 16 GiB assumed when the device does not say. */
export function memoryBudget(deviceMemoryGiB?: number): number {
  const gib = typeof deviceMemoryGiB === 'number' && deviceMemoryGiB > 0 ? deviceMemoryGiB : 16;
  return Math.min(256 * MIB, (gib * 2 ** 30) / 4);
}

/** Consecutive batches whose summed sizes stay below the budget; every batch holds at least one item. */
export function batchesBySize<T>(items: readonly T[], sizeOf: (item: T) => number, budget: number): T[][] {
  const out: T[][] = [];
  let batch: T[] = [];
  let sum = 0;
  for (const item of items) {
    const size = Math.max(0, sizeOf(item) || 0);
    if (batch.length > 0 && sum + size >= budget) {
      out.push(batch);
      batch = [];
      sum = 0;
    }
    batch.push(item);
    sum += size;
  }
  if (batch.length > 0) out.push(batch);
  return out;
}
