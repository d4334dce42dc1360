/// <reference types="vite/client" />

interface ImportMetaEnv {
  readonly VITE_SUPPORT_BASE?: string;
  readonly VITE_SUPPORT_EMAIL?: string;
  readonly VITE_SUPPORT_WEBSITE?: string;
}
