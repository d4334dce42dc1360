// Invocation of the program's commands over the bridge. Every failure (a rejected call, an
// error envelope, a plain-text channel error) becomes the front-end AppError.
import { bridge } from '../platform/bridge';
import { listenCore } from '../platform/coreEvents';
import { toAppError } from './appError';

export async function invokeCommand<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  let reply;
  try {
    reply = await bridge().invoke(command, args);
  } catch (e) {
    throw toAppError(e);
  }
  if (!reply.ok) throw toAppError(reply.error);
  return reply.value as T;
}

/**
 * Invokes a command while forwarding one core event's payloads to `onProgress`; the subscription
 * ends with the command, whether it succeeded or failed.
 */
export async function invokeWithProgress<T = unknown>(
  command: string,
  args: Record<string, unknown>,
  event: string,
  onProgress?: (payload: unknown) => void,
): Promise<T> {
  if (!onProgress) return invokeCommand<T>(command, args);
  const stop = listenCore(event, onProgress);
  try {
    return await invokeCommand<T>(command, args);
  } finally {
    stop();
  }
}
