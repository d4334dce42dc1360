// The inputs of the document tools. The list of Word documents of the merge and compress tools: documents chosen in the file dialog
// are added in order unless listed already; files that are no Word documents are dropped silently.
import { useCallback, useState } from 'react';
import { t } from '../../i18n/translate';
import { isDocxFile, keepDocxFiles, pickDocx, pickDocxMany } from './toolboxIo';
import { appendUnique } from './toolboxLogic';

export function useDocQueue(prepare: <T>(steps: () => Promise<T>) => Promise<T | null>, clearError: () => void) {
  const [paths, setPaths] = useState<string[]>([]);
  const choose = useCallback(async () => {
    clearError();
    const chosen = await prepare(pickDocxMany);
    if (!chosen || chosen.length === 0) return;
    const kept = await keepDocxFiles(chosen);
    setPaths((list) => appendUnique(list, kept));
  }, [prepare, clearError]);
  const remove = useCallback((index: number) => setPaths((list) => list.filter((_, i) => i !== index)), []);
  return { paths, setPaths, choose, remove };
}

/**
 * The one Word document of the reorder and extract tools: a chosen file that is no Word document
 * shows "Please choose a valid .docx file" (through `setError`) and leaves the input as it was.
 */
export function useOneDoc(
  prepare: <T>(steps: () => Promise<T>) => Promise<T | null>,
  setError: (text: string) => void,
) {
  const [input, setInput] = useState<string | null>(null);
  const choose = useCallback(async () => {
    const path = await prepare(pickDocx);
    if (!path) return;
    if (await isDocxFile(path)) setInput(path);
    else setError(t('toolbox.err.bad.docx'));
  }, [prepare, setError]);
  return { input, choose };
}
