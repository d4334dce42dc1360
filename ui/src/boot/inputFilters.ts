// Boot-time input filters: no context menu outside editable fields, and the inspector and
// view-source shortcuts swallowed.

function editable(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  return target.closest('input, textarea, [contenteditable=""], [contenteditable="true"]') !== null;
}

export function isSuppressedKey(
  e: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey'>,
): boolean {
  if (e.key === 'F12') return true;
  const mod = e.ctrlKey || e.metaKey;
  if (!mod) return false;
  const k = e.key.toLowerCase();
  if ((e.altKey || e.shiftKey) && ['i', 'j', 'c'].includes(k)) return true;
  return k === 'u' && !e.shiftKey && !e.altKey;
}

export function installInputFilters(): void {
  document.addEventListener(
    'contextmenu',
    (e) => {
      if (!editable(e.target)) e.preventDefault();
    },
    true,
  );
  window.addEventListener(
    'keydown',
    (e) => {
      if (!isSuppressedKey(e)) return;
      e.preventDefault();
      e.stopPropagation();
    },
    true,
  );
}
