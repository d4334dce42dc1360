// The memory budget of the picture preparation: the page reads at most this many source bytes
// ahead of the re-encoding, whatever the shot count.

const MIB = 1024 * 1024;

/** min(256 MiB, a quarter of the device memory); 16 GiB assumed when the device does not say. */
export function memoryBudget(deviceMemoryGiB?: number): number {
  const gib = typeof deviceMemoryGiB === 'number' && deviceMemoryGiB > 0 ? deviceMemoryGiB : 16;
  return Math.min(256 * MIB, (gib * 2 ** 30) / 4);
}
