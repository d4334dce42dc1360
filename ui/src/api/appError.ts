// The front-end error of every command, and the one-line display of any failure.
// `errorMessage` turns a failure into the translated `error.<CODE>` entry with its params and
// detail filled in; unfilled placeholders go together with the white space before them.
import { currentLanguage, hasKey, stripUnfilled, t } from '../i18n/translate';
import { isPlainObject } from '../platform/localStore';

export interface ErrorPayload {
  code: string;
  detail?: string;
  params?: Record<string, unknown>;
}

export class AppError extends Error {
  readonly code: string;
  readonly detail?: string;
  readonly params?: Record<string, unknown>;

  constructor(payload: ErrorPayload) {
    super(payload.detail || payload.code);
    this.name = 'AppError';
    this.code = payload.code;
    this.detail = payload.detail;
    this.params = payload.params;
  }

  override toString(): string {
    return errorMessage(this);
  }
}

export function isAppError(value: unknown): value is AppError {
  return value instanceof AppError;
}

function jsonText(value: unknown): string {
  try {
    const text = JSON.stringify(value);
    return text === undefined ? String(value) : text;
  } catch {
    return String(value);
  }
}

/** Any failure value as {code, detail, params}; objects with a text `code` are taken as they are. */
export function toErrorPayload(value: unknown): ErrorPayload {
  if (isPlainObject(value) && typeof value.code === 'string') {
    const detail = value.detail;
    return {
      code: value.code,
      detail: detail === undefined || detail === null ? undefined : String(detail),
      params: isPlainObject(value.params) ? value.params : undefined,
    };
  }
  if (value instanceof Error) return { code: 'UNKNOWN', detail: value.message };
  if (typeof value === 'string') return { code: 'UNKNOWN', detail: value };
  return { code: 'UNKNOWN', detail: jsonText(value) };
}

export function toAppError(value: unknown): AppError {
  return isAppError(value) ? value : new AppError(toErrorPayload(value));
}

const OS_PHRASES: ReadonlyArray<[readonly string[], string]> = [
  [['无法完成请求', '要求无法完成'], 'The request could not be completed.'],
  [['无法完成操作', '操作无法完成', '未能完成操作'], 'The operation could not be completed.'],
  [['没有权限', '权限不足', '不允许'], 'Permission denied.'],
  [['文件不存在', '找不到文件'], 'File not found.'],
];

/** Outside the Chinese interfaces, a detail holding a known Chinese system phrase becomes English. */
export function localizeOsDetail(detail: string | undefined): string {
  const text = detail ?? '';
  if (!text || currentLanguage().startsWith('zh')) return text;
  const lower = text.toLowerCase();
  for (const [patterns, sentence] of OS_PHRASES) {
    if (patterns.some((p) => lower.includes(p.toLowerCase()))) return sentence;
  }
  return text;
}

/** An empty detail counts as unfilled, so that its placeholder goes with the blank before it. */
export function errorMessage(value: unknown): string {
  const p = toErrorPayload(value);
  const key = `error.${p.code}`;
  const text = hasKey(key)
    ? t(key, { ...p.params, detail: localizeOsDetail(p.detail) || undefined })
    : t('error.UNKNOWN', { detail: p.detail || p.code });
  return stripUnfilled(text);
}
