// The value rule of the inspector's steppers: a typed or stepped number is rounded to the step
// and clamped to the bounds; an empty field gives no value.

export interface StepBounds {
  min: number;
  max: number;
  step: number;
}

/** Rounds to the step (counted from the minimum) and clamps; removes floating-point noise. */
export function snapToStep(value: number, { min, max, step }: StepBounds): number {
  const stepped = min + Math.round((value - min) / step) * step;
  const clamped = Math.min(max, Math.max(min, stepped));
  return Number(clamped.toFixed(6));
}

/**
 * The value of a typed text: undefined for an empty field, null for text that is not a number
 * (the field goes back to its value), else the snapped number.
 */
export function parseStepper(text: string, bounds: StepBounds): number | undefined | null {
  const trimmed = text.trim();
  if (trimmed === '') return undefined;
  const value = Number(trimmed.replace(',', '.'));
  if (!Number.isFinite(value)) return null;
  return snapToStep(value, bounds);
}

/** The value after pressing − (direction −1) or + (1); an empty field starts from the bound it moves away from. */
export function stepBy(value: number | undefined, direction: 1 | -1, bounds: StepBounds): number {
  if (value === undefined) return direction > 0 ? bounds.min : bounds.max;
  return snapToStep(value + direction * bounds.step, bounds);
}
