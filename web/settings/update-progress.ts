// Where the application's own update stands, as the page words it: its two states of its own,
// the download's progress from samples of bytes over time, and the key the settings dot uses.
import type { UpdateStatus } from '../host/values';

/** The host's statuses and the page's own two install steps. */
export type PageUpdateStatus =
  | UpdateStatus
  | { state: 'installing'; version: string }
  | { state: 'install-failed'; version: string };

export type UpdateStateName = PageUpdateStatus['state'];

/** The states that show the update card. */
export const cardStates: readonly UpdateStateName[] = ['downloading', 'ready', 'available', 'download-failed', 'install-failed', 'installing'];

export function versionOf(s: PageUpdateStatus): string | null {
  return 'version' in s && typeof s.version === 'string' ? s.version : null;
}

/** What the dot compares: the version and the state, or empty text without a version. */
export function updateKey(s: PageUpdateStatus): string {
  const v = versionOf(s);
  return v === null ? '' : `${v} ${s.state}`;
}

/** How far a sample reaches back when working out the speed. */
export const sampleSpanMs = 6000;

/** (time in ms, bytes received) pairs of one version's download, oldest first. */
export class UpdateSamples {
  version: string | null = null;
  list: Array<[number, number]> = [];

  note(s: PageUpdateStatus, t: number): void {
    if (s.state !== 'downloading') {
      this.version = null;
      this.list = [];
      return;
    }
    if (s.version !== this.version) {
      this.version = s.version;
      this.list = [];
    }
    const received = bytes(s.received);
    const last = this.list.at(-1);
    // Fewer bytes than before: the download started over.
    if (last && last[1] > received) this.list = [];
    this.list.push([t, received]);
    while (this.list.length > 2 && t - (this.list[0] as [number, number])[0] > sampleSpanMs) this.list.shift();
  }
}

export interface UpdateProgress {
  /** 0 to 1, or null when the length is unknown. */
  share: number | null;
  percent: string;
  size: string;
  speed: string;
  left: string;
}

function bytes(n: unknown): number {
  return typeof n === 'number' && Number.isFinite(n) && n > 0 ? n : 0;
}

const mb = (n: number): string => `${(n / 1_000_000).toFixed(1)} MB`;

export function updateProgress(s: PageUpdateStatus, t: number, samples: UpdateSamples): UpdateProgress | null {
  if (s.state !== 'downloading') return null;
  const received = bytes(s.received);
  const total = bytes(s.total) > 0 ? bytes(s.total) : null;
  const share = total === null ? null : Math.min(1, received / total);
  // Never 100 %: the last bytes are followed by the check of the signature.
  const percent = share === null ? '' : `${Math.min(99, Math.floor(share * 100))}%`;
  const size = total === null ? mb(received) : `${mb(received)} of ${mb(total)}`;
  let speed = '';
  let left = '';
  const first = samples.version === s.version ? samples.list[0] : undefined;
  if (first) {
    const elapsed = (t - first[0]) / 1000;
    if (elapsed >= 2) {
      const rate = (received - first[1]) / elapsed;
      if (rate > 0) {
        speed = rate >= 1_000_000 ? `${(rate / 1_000_000).toFixed(1)} MB/s` : `${Math.max(1, Math.round(rate / 1000))} KB/s`;
        if (total !== null) left = timeLeftText(Math.max(0, total - received) / rate);
      }
    }
  }
  return { share, percent, size, speed, left };
}

export function timeLeftText(seconds: number): string {
  if (seconds < 10) return 'A few seconds left';
  if (seconds < 55) return `About ${Math.ceil(seconds / 10) * 10} seconds left`;
  if (seconds < 90) return 'About a minute left';
  if (seconds < 3600) return `About ${Math.floor(seconds / 60 + 0.5)} minutes left`;
  return 'More than an hour left';
}

/** The progress bar: hidden, indeterminate, or filled to a share. */
export interface BarLook {
  hidden: boolean;
  unknown: boolean;
  /** The fill, a percentage with one decimal ("42.5%"); empty when indeterminate or hidden. */
  fill: string;
  /** The whole percent for assistive technology, or null without one. */
  value: number | null;
}

export function barLook(progress: UpdateProgress | null, installing: boolean): BarLook {
  if (installing || (progress && progress.share === null)) return { hidden: false, unknown: true, fill: '', value: null };
  if (!progress || progress.share === null) return { hidden: true, unknown: false, fill: '', value: null };
  return { hidden: false, unknown: false, fill: `${(progress.share * 100).toFixed(1)}%`, value: Math.floor(progress.share * 100) };
}
