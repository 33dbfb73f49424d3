// The world clocks' zones: the city a zone is named for and the time there.

/** The zone name's last part with underscores as blanks (America/New_York gives New York). */
export function zoneCity(zone: string): string {
  const last = zone.split('/').pop() ?? zone;
  return last.replace(/_/g, ' ');
}

/** The hour (0 to 23) and minute in a zone; the computer's own clock when the zone is not known. */
export function clockIn(zone: string, at: number = Date.now()): { h: number; m: number } {
  try {
    const parts = new Intl.DateTimeFormat('en-US', { timeZone: zone, hour: 'numeric', minute: 'numeric', hourCycle: 'h23' }).formatToParts(at);
    const get = (type: string) => Number(parts.find((p) => p.type === type)?.value);
    const h = get('hour');
    const m = get('minute');
    if (Number.isFinite(h) && Number.isFinite(m)) return { h: h % 24, m };
  } catch {
    // An unknown zone falls back to the computer's clock.
  }
  const local = new Date(at);
  return { h: local.getHours(), m: local.getMinutes() };
}

const two = (n: number) => String(n).padStart(2, '0');

export function clockText(h: number, m: number): string {
  return `${two(h)}:${two(m)}`;
}
